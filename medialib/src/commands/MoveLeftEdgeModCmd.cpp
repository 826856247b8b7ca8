/*
 * Changes the left edge modification length of one group on the target by a delta, through the
 * handler's edge modification handler. The first execute records the length found, and undo and
 * redo both work from that record, so execute must come before them.
 */
#include "commands/MoveLeftEdgeModCmd.h"

#include "datatypes/XMLOptions.h"
#include "edgemods/EdgeModifiable.h"
#include "project/CommandHandler.h"
#include "project/EdgeModCommandHandler.h"

#include <utility>

namespace VtMediaLib {

MoveLeftEdgeModCmd::MoveLeftEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                                       SafeRational delta)
    : m_target(std::move(target)), m_group(group), m_delta(delta) {}

// m_oldLength is left out, because a copy takes its own reading when it is executed.
MoveLeftEdgeModCmd::MoveLeftEdgeModCmd(MoveLeftEdgeModCmd const& other)
    : Command(other), m_target(other.m_target), m_group(other.m_group), m_delta(other.m_delta) {}

std::shared_ptr<MoveLeftEdgeModCmd> MoveLeftEdgeModCmd::create(std::shared_ptr<EdgeModifiable const> target,
                                                               std::string const& group, SafeRational delta) {
    return std::make_shared<MoveLeftEdgeModCmd>(std::move(target), group, delta);
}

std::string MoveLeftEdgeModCmd::description() const {
    return std::string();
}

MoveLeftEdgeModCmd* MoveLeftEdgeModCmd::clone() const {
    return new MoveLeftEdgeModCmd(*this);
}

bool MoveLeftEdgeModCmd::execute(CommandHandler* handler) {
    // Read before anything is set; afterwards the target would no longer give the length that undo
    // needs.
    m_oldLength = m_target->leftEdgeModificationLength(m_group);
    return reexecute(handler);
}

bool MoveLeftEdgeModCmd::unexecute(CommandHandler* handler) {
    handler->edgeModCommandHandler()->setLeftEdgeModificationLength(m_group, m_target, m_oldLength);
    return true;
}

bool MoveLeftEdgeModCmd::reexecute(CommandHandler* handler) {
    // Sets an absolute length, not a step from the current one: 40 recorded with a delta of 15
    // gives 55 on the first run and on every redo.
    handler->edgeModCommandHandler()->setLeftEdgeModificationLength(m_group, m_target, m_oldLength + m_delta);
    return true;
}

void MoveLeftEdgeModCmd::xmlName(XMLOptions& options) const {
    options << "MoveLeftEdgeModCmd";
}

void MoveLeftEdgeModCmd::xmlAttributes(XMLOptions&) const {}

void MoveLeftEdgeModCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
