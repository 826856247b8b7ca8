/*
 * Reads the present length of an edge modification group, then sets that length plus the delta;
 * undo sets the length it read. The Side parameter supplies the getter, the setter and the command
 * name, so one body serves both edges.
 */
#include "medialib/commands/MoveEdgeModCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

template <class Side>
MoveEdgeModCmd<Side>::MoveEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                                     SafeRational delta)
    : m_target(std::move(target)), m_group(group), m_delta(delta) {}

template <class Side>
MoveEdgeModCmd<Side>::MoveEdgeModCmd(MoveEdgeModCmd const& other)
    : Command(other), m_target(other.m_target), m_group(other.m_group), m_delta(other.m_delta) {}

template <class Side>
std::shared_ptr<MoveEdgeModCmd<Side>>
MoveEdgeModCmd<Side>::create(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                             SafeRational delta) {
    return std::make_shared<MoveEdgeModCmd>(std::move(target), group, delta);
}

template <class Side> std::string MoveEdgeModCmd<Side>::description() const {
    return std::string();
}

template <class Side> MoveEdgeModCmd<Side>* MoveEdgeModCmd<Side>::clone() const {
    return new MoveEdgeModCmd(*this);
}

template <class Side> bool MoveEdgeModCmd<Side>::execute(CommandHandler* handler) {
    // Has to precede reexecute, which builds the new length from this value and would otherwise
    // start from a stale one.
    m_oldLength = Side::length(*m_target, m_group);
    return reexecute(handler);
}

template <class Side> bool MoveEdgeModCmd<Side>::unexecute(CommandHandler* handler) {
    // Restores the recorded length instead of subtracting the delta, so it does not depend on what
    // the target reports now.
    Side::setLength(*handler->edgeModCommandHandler(), m_group, m_target, m_oldLength);
    return true;
}

template <class Side> bool MoveEdgeModCmd<Side>::reexecute(CommandHandler* handler) {
    // An old length of 30 and a delta of -10 set 20; undo sets 30, and redo sets 20 again, with no
    // drift over repeated rounds.
    Side::setLength(*handler->edgeModCommandHandler(), m_group, m_target, m_oldLength + m_delta);
    return true;
}

template <class Side> void MoveEdgeModCmd<Side>::xmlName(XMLOptions& options) const {
    options << Side::moveCommandName;
}

template <class Side> void MoveEdgeModCmd<Side>::xmlAttributes(XMLOptions&) const {}

template <class Side> void MoveEdgeModCmd<Side>::xmlBody(XMLOptions&, int) const {}

// The member bodies are visible only here and the header declares these instances extern, so
// another Side needs its own line in both places.
template class MoveEdgeModCmd<LeftEdgeSide>;
template class MoveEdgeModCmd<RightEdgeSide>;

} // namespace VtMediaLib
