/*
 * Lengthens or shortens one group of edge modifications at a target's right edge by a delta. The
 * first run measures the current length and hands over to redo, which writes measured length plus
 * delta; undo writes the measured length back. Both write absolute lengths, so repeated undo and
 * redo cannot drift.
 */
#include "commands/MoveRightEdgeModCmd.h"

#include "datatypes/XMLOptions.h"
#include "edgemods/EdgeModifiable.h"
#include "project/CommandHandler.h"
#include "project/EdgeModCommandHandler.h"

#include <utility>

namespace VtMediaLib {

MoveRightEdgeModCmd::MoveRightEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                                       SafeRational delta)
    : m_target(std::move(target)), m_group(group), m_delta(delta) {}

// The measured length is not taken over, so a copy has to be executed before its undo or redo.
MoveRightEdgeModCmd::MoveRightEdgeModCmd(MoveRightEdgeModCmd const& other)
    : Command(other), m_target(other.m_target), m_group(other.m_group), m_delta(other.m_delta) {}

std::shared_ptr<MoveRightEdgeModCmd> MoveRightEdgeModCmd::create(std::shared_ptr<EdgeModifiable const> target,
                                                               std::string const& group, SafeRational delta) {
    return std::make_shared<MoveRightEdgeModCmd>(std::move(target), group, delta);
}

std::string MoveRightEdgeModCmd::description() const {
    return std::string();
}

MoveRightEdgeModCmd* MoveRightEdgeModCmd::clone() const {
    return new MoveRightEdgeModCmd(*this);
}

bool MoveRightEdgeModCmd::execute(CommandHandler* handler) {
    // Must come before the change, as both directions compute from it: 10 measured with a delta of
    // -4 gives 6, undo restores 10, redo gives 6 again.
    m_oldLength = m_target->rightEdgeModificationLength(m_group);
    return reexecute(handler);
}

bool MoveRightEdgeModCmd::unexecute(CommandHandler* handler) {
    handler->edgeModCommandHandler()->setRightEdgeModificationLength(m_group, m_target, m_oldLength);
    return true;
}

bool MoveRightEdgeModCmd::reexecute(CommandHandler* handler) {
    handler->edgeModCommandHandler()->setRightEdgeModificationLength(m_group, m_target, m_oldLength + m_delta);
    return true;
}

void MoveRightEdgeModCmd::xmlName(XMLOptions& options) const {
    options << "MoveRightEdgeModCmd";
}

void MoveRightEdgeModCmd::xmlAttributes(XMLOptions&) const {}

void MoveRightEdgeModCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
