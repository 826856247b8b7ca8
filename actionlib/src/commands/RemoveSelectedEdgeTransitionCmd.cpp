/*
 * Strips one group's modifications from one edge of a clip and then takes off the length that is
 * left. The common run asks parameters() what to remove, and a generator turns each answer into a
 * model command for the left or the right edge. The selected variants list what the edge holds
 * when the command runs, while the dragged variants look up the names a transition description
 * gives. The list is complete before the first removal, but the length is read only after the last
 * one. The dragged variants also have removeEdgeMod, which handles a single parameter without the
 * generator.
 */
#include "actionlib/commands/RemoveSelectedEdgeTransitionCmd.h"

#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/commands/RemoveLeftEdgeModCmd.h"
#include "medialib/commands/RemoveRightEdgeModCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/timeline/Media.h"

namespace ZuMediaLib {

using VtMediaLib::SafeRational;

namespace {

// Gives null for a clip that is not EdgeModifiable. The callers that read lengths or modifications
// use the result unchecked, so these commands need a clip with modifiable edges.
std::shared_ptr<VtMediaLib::EdgeModifiable const>
edgesOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(clip);
}

// Copies the parameter pointers into a list of its own, in stored order, so the removals that
// follow do not alter the list being walked.
std::shared_ptr<RemoveEdgeTransitionCmd::ParameterList>
parametersOf(std::list<VtMediaLib::EdgeModification> const& modifications) {
    auto list = std::make_shared<RemoveEdgeTransitionCmd::ParameterList>();
    for (VtMediaLib::EdgeModification const& modification : modifications)
        list->push_back(modification.parameter());
    return list;
}

} // namespace

std::shared_ptr<VtMediaLib::Command>
LeftEdgeModRemoveCmdGenerator::removeEdgeModCmd(MediaPtr const& clip, std::string const& group,
                                                ParameterPtr const& parameter) const {
    return VtMediaLib::RemoveLeftEdgeModCmd::create(edgesOf(clip), group, parameter);
}

std::shared_ptr<VtMediaLib::Command>
LeftEdgeModRemoveCmdGenerator::trimEdgeModCmd(MediaPtr const& clip, std::string const& group) const {
    // The offset is the negated length of the group at the moment of the call: a length of 12
    // gives an offset of -12, which brings it to zero. Calling this before the modifications are
    // removed would use a length that may no longer hold.
    auto const edges = edgesOf(clip);
    return VtMediaLib::MoveLeftEdgeModCmd::create(edges, group,
                                                  SafeRational(0) - edges->leftEdgeModificationLength(group));
}

std::shared_ptr<VtMediaLib::Command>
RightEdgeModRemoveCmdGenerator::removeEdgeModCmd(MediaPtr const& clip, std::string const& group,
                                                 ParameterPtr const& parameter) const {
    return VtMediaLib::RemoveRightEdgeModCmd::create(edgesOf(clip), group, parameter);
}

std::shared_ptr<VtMediaLib::Command>
RightEdgeModRemoveCmdGenerator::trimEdgeModCmd(MediaPtr const& clip, std::string const& group) const {
    // The offset is negative on this edge too, as it is on the left: a length of 12 again gives
    // -12, with no mirroring of the sign.
    auto const edges = edgesOf(clip);
    return VtMediaLib::MoveRightEdgeModCmd::create(
        edges, group, SafeRational(0) - edges->rightEdgeModificationLength(group));
}

void RemoveEdgeTransitionCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    // The temporary pointer returned by parameters() lives until the end of this statement, so the
    // list stays valid throughout the call.
    removeModifiers(*parameters(m_clip));
}

void RemoveEdgeTransitionCmd::removeModifiers(ParameterList const& parameters) {
    // Last first: the model's undo of a removal appends the modification again, so undoing the
    // steps in reverse puts the modifications back in their stored order.
    for (auto parameter = parameters.rbegin(); parameter != parameters.rend(); ++parameter)
        execute(m_generator->removeEdgeModCmd(m_clip, m_group, *parameter));
    // Read after the removals: the length step takes whatever is left.
    execute(m_generator->trimEdgeModCmd(m_clip, m_group));
}

std::shared_ptr<RemoveEdgeTransitionCmd::ParameterList>
RemoveDraggedEdgeTransitionCmd::parameters(MediaPtr const& clip) const {
    // The list has one entry per modifier, in the description's order. Because removeModifiers
    // walks it backwards, names given as A, B, C are removed as C, B, A, so that order should
    // match the stored one for undo to restore it.
    auto list = std::make_shared<ParameterList>();
    for (TransitionDescription::ModifierDescription const& modifier : m_modifiers) {
        VtMediaLib::Parametric const& owner = *clip;
        list->push_back(std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(
            owner.paramWithName(modifier.parameterName())));
    }
    return list;
}

// The generator decides which edge is changed and parameters() which edge is read, so both must
// name the same side. Mixing them would ask one edge to remove the other's parameters.
RemoveSelectedLeftEdgeTransitionCmd::RemoveSelectedLeftEdgeTransitionCmd(MediaPtr clip, std::string group)
    : RemoveSelectedEdgeTransitionCmd(std::move(clip), std::move(group),
                                      std::make_shared<LeftEdgeModRemoveCmdGenerator>()) {}

std::shared_ptr<RemoveSelectedLeftEdgeTransitionCmd>
RemoveSelectedLeftEdgeTransitionCmd::create(MediaPtr clip, std::string const& group) {
    return std::make_shared<RemoveSelectedLeftEdgeTransitionCmd>(std::move(clip), group);
}

// Read from the clip at each call, so modifications added after the command was made are included.
std::shared_ptr<RemoveEdgeTransitionCmd::ParameterList>
RemoveSelectedLeftEdgeTransitionCmd::parameters(MediaPtr const& clip) const {
    return parametersOf(edgesOf(clip)->leftEdgeModifications(m_group));
}

// Returns a new object of this same class, which the caller must take ownership of.
RemoveSelectedLeftEdgeTransitionCmd* RemoveSelectedLeftEdgeTransitionCmd::clone() const {
    return new RemoveSelectedLeftEdgeTransitionCmd(*this);
}

// The right-hand counterpart: its generator goes with the rightEdgeModifications that parameters()
// reads.
RemoveSelectedRightEdgeTransitionCmd::RemoveSelectedRightEdgeTransitionCmd(MediaPtr clip, std::string group)
    : RemoveSelectedEdgeTransitionCmd(std::move(clip), std::move(group),
                                      std::make_shared<RightEdgeModRemoveCmdGenerator>()) {}

std::shared_ptr<RemoveSelectedRightEdgeTransitionCmd>
RemoveSelectedRightEdgeTransitionCmd::create(MediaPtr clip, std::string const& group) {
    return std::make_shared<RemoveSelectedRightEdgeTransitionCmd>(std::move(clip), group);
}

std::shared_ptr<RemoveEdgeTransitionCmd::ParameterList>
RemoveSelectedRightEdgeTransitionCmd::parameters(MediaPtr const& clip) const {
    return parametersOf(edgesOf(clip)->rightEdgeModifications(m_group));
}

RemoveSelectedRightEdgeTransitionCmd* RemoveSelectedRightEdgeTransitionCmd::clone() const {
    return new RemoveSelectedRightEdgeTransitionCmd(*this);
}

// The description supplies the modifiers whose names parameters() looks up on the clip, so the
// edge's own list of modifications is not consulted.
RemoveDraggedLeftEdgeTransitionCmd::RemoveDraggedLeftEdgeTransitionCmd(
    MediaPtr clip, std::string group, TransitionDescription const& description)
    : RemoveDraggedEdgeTransitionCmd(std::move(clip), std::move(group),
                                     std::make_shared<LeftEdgeModRemoveCmdGenerator>(), description) {}

std::shared_ptr<RemoveDraggedLeftEdgeTransitionCmd>
RemoveDraggedLeftEdgeTransitionCmd::create(MediaPtr clip, std::string const& group,
                                           TransitionDescription const& description) {
    return std::make_shared<RemoveDraggedLeftEdgeTransitionCmd>(std::move(clip), group, description);
}

RemoveDraggedLeftEdgeTransitionCmd* RemoveDraggedLeftEdgeTransitionCmd::clone() const {
    return new RemoveDraggedLeftEdgeTransitionCmd(*this);
}

// Removes just the one parameter given and then trims the group, instead of walking the whole list
// as removeModifiers does.
void RemoveDraggedLeftEdgeTransitionCmd::removeEdgeMod(
    MediaPtr const& clip, std::string const& group,
    std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter) {
    auto const edges = edgesOf(clip);
    execute(VtMediaLib::RemoveLeftEdgeModCmd::create(edges, group, parameter));
    // Read after the removal above, so the offset fits what is left. The length passes through a
    // whole number here, whereas trimEdgeModCmd negates the rational itself; 12 becomes -12 either
    // way.
    long long const length = VtMediaLib::RationalUtil::toVtTime(edges->leftEdgeModificationLength(group));
    execute(VtMediaLib::MoveLeftEdgeModCmd::create(edges, group, SafeRational(-length)));
}

RemoveDraggedRightEdgeTransitionCmd::RemoveDraggedRightEdgeTransitionCmd(
    MediaPtr clip, std::string group, TransitionDescription const& description)
    : RemoveDraggedEdgeTransitionCmd(std::move(clip), std::move(group),
                                     std::make_shared<RightEdgeModRemoveCmdGenerator>(), description) {}

std::shared_ptr<RemoveDraggedRightEdgeTransitionCmd>
RemoveDraggedRightEdgeTransitionCmd::create(MediaPtr clip, std::string const& group,
                                            TransitionDescription const& description) {
    return std::make_shared<RemoveDraggedRightEdgeTransitionCmd>(std::move(clip), group, description);
}

RemoveDraggedRightEdgeTransitionCmd* RemoveDraggedRightEdgeTransitionCmd::clone() const {
    return new RemoveDraggedRightEdgeTransitionCmd(*this);
}

// The same two steps for the right edge. Their order matters here as well, since the second is
// built from the length the first leaves.
void RemoveDraggedRightEdgeTransitionCmd::removeEdgeMod(
    MediaPtr const& clip, std::string const& group,
    std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter) {
    auto const edges = edgesOf(clip);
    execute(VtMediaLib::RemoveRightEdgeModCmd::create(edges, group, parameter));
    long long const length = VtMediaLib::RationalUtil::toVtTime(edges->rightEdgeModificationLength(group));
    execute(VtMediaLib::MoveRightEdgeModCmd::create(edges, group, SafeRational(-length)));
}

} // namespace ZuMediaLib
