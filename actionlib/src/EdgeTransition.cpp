/*
 * Turns a clip's left or right edge and a target length into medialib commands, and reads the
 * edge's present length back from the clip. The two sides work alike and differ only in the
 * command class and the clip call they use. Commands are returned to the caller; nothing here runs
 * them.
 */
#include "actionlib/EdgeTransition.h"

#include "actionlib/commands/RemoveSelectedEdgeTransitionCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/timeline/Media.h"

namespace ZuMediaLib {

using VtMediaLib::SafeRational;

namespace {

// Gives null for a clip that does not implement EdgeModifiable; duration() dereferences the
// result, so it needs a clip that does.
std::shared_ptr<VtMediaLib::EdgeModifiable const> edgesOf(EdgeTransition::MediaPtr const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(clip);
}

} // namespace

std::shared_ptr<VtMediaLib::Command> LeftEdgeTransition::removeCmd() const {
    return RemoveSelectedLeftEdgeTransitionCmd::create(media(), groupName());
}

std::shared_ptr<VtMediaLib::Command> LeftEdgeTransition::commandToSetDuration(long long lengthTicks) const {
    // The move command takes a difference, not a length: with 10.5 ticks now and 20 asked for,
    // current is 10 and the command gets 10. Asking for less gives a negative difference.
    long long const current = VtMediaLib::RationalUtil::toVtTime(duration());
    return VtMediaLib::MoveLeftEdgeModCmd::create(edgesOf(media()), groupName(),
                                                  SafeRational(lengthTicks - current));
}

SafeRational LeftEdgeTransition::duration() const {
    return edgesOf(media())->leftEdgeModificationLength(groupName());
}

std::shared_ptr<VtMediaLib::Command> RightEdgeTransition::removeCmd() const {
    return RemoveSelectedRightEdgeTransitionCmd::create(media(), groupName());
}

std::shared_ptr<VtMediaLib::Command> RightEdgeTransition::commandToSetDuration(long long lengthTicks) const {
    long long const current = VtMediaLib::RationalUtil::toVtTime(duration());
    return VtMediaLib::MoveRightEdgeModCmd::create(edgesOf(media()), groupName(),
                                                   SafeRational(lengthTicks - current));
}

SafeRational RightEdgeTransition::duration() const {
    return edgesOf(media())->rightEdgeModificationLength(groupName());
}

} // namespace ZuMediaLib
