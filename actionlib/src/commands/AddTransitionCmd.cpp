/*
 * Turns the modifiers of a transition into edge modifications on one edge of a clip. The loop in
 * executeCommands is shared; it calls virtual steps that the left and right classes answer with
 * the model commands for their own edge. The two classes mirror each other and differ in the edge
 * they query and change and in which function of a modifier they take. The steps go through
 * execute, which makes them parts of the compound command.
 */
#include "actionlib/commands/AddTransitionCmd.h"

#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/commands/RemoveLeftEdgeModCmd.h"
#include "medialib/commands/RemoveRightEdgeModCmd.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/timeline/Media.h"

namespace ZuMediaLib {

using VtMediaLib::EdgeModification;
using VtMediaLib::SafeRational;

namespace {

// Gives the edge interface of the same clip, sharing its ownership. The result is null for a clip
// that is not EdgeModifiable, and the length and list queries below dereference it, so the clip
// has to be one.
std::shared_ptr<VtMediaLib::EdgeModifiable const> edgesOf(AddTransitionCmd::MediaPtr const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(clip);
}

} // namespace

void AddTransitionCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    for (TransitionDescription::ModifierDescription const& modifier : m_modifiers) {
        VtMediaLib::Parametric const& owner = *m_clip;
        // Modifiers name their parameter by text, so it is looked up on this clip at execution;
        // edge modifications here are built on double parameters, hence the cast.
        auto const parameter = std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(
            owner.paramWithName(modifier.parameterName()));
        addEdgeMod(m_clip, edgeModForParameter(parameter, modifier));
    }
    // An existing length wins: a group already 500 long keeps 500 and m_lengthTicks is ignored,
    // while a group at 0 gets m_lengthTicks. With no modifiers this check still runs.
    if (shouldSetTransitionLength(m_clip))
        setTransitionLength(m_clip, m_lengthTicks);
}

std::shared_ptr<AddLeftTransitionCmd> AddLeftTransitionCmd::create(MediaPtr clip, std::string const& group,
                                                                   TransitionDescription const& description,
                                                                   long long lengthTicks) {
    return std::make_shared<AddLeftTransitionCmd>(std::move(clip), group, description, lengthTicks);
}

void AddLeftTransitionCmd::setTransitionLength(MediaPtr const& clip, long long lengthTicks) {
    execute(VtMediaLib::MoveLeftEdgeModCmd::create(edgesOf(clip), m_group, SafeRational(lengthTicks)));
}

void AddLeftTransitionCmd::addEdgeMod(MediaPtr const& clip, EdgeModification const& modification) {
    execute(VtMediaLib::AddLeftEdgeModCmd::create(edgesOf(clip), m_group, modification));
}

bool AddLeftTransitionCmd::removePreviousEdgeMod(MediaPtr const& clip) {
    auto const edges = edgesOf(clip);
    // A local list, so the removals in the loop cannot disturb the iteration, and the result still
    // tells what was there beforehand.
    std::list<EdgeModification> const present = edges->leftEdgeModifications(m_group);
    for (EdgeModification const& modification : present)
        execute(VtMediaLib::RemoveLeftEdgeModCmd::create(edges, m_group, modification.parameter()));
    return !present.empty();
}

bool AddLeftTransitionCmd::shouldSetTransitionLength(MediaPtr const& clip) {
    // Zero and negative lengths both count as none; a length of 1 is already kept.
    return edgesOf(clip)->leftEdgeModificationLength(m_group) <= SafeRational(0);
}

EdgeModification
AddLeftTransitionCmd::edgeModForParameter(ParameterPtr const& parameter,
                                          TransitionDescription::ModifierDescription const& modifier) {
    return EdgeModification(parameter, modifier.leftFunction());
}

std::shared_ptr<AddRightTransitionCmd> AddRightTransitionCmd::create(MediaPtr clip, std::string const& group,
                                                                     TransitionDescription const& description,
                                                                     long long lengthTicks) {
    return std::make_shared<AddRightTransitionCmd>(std::move(clip), group, description, lengthTicks);
}

void AddRightTransitionCmd::setTransitionLength(MediaPtr const& clip, long long lengthTicks) {
    execute(VtMediaLib::MoveRightEdgeModCmd::create(edgesOf(clip), m_group, SafeRational(lengthTicks)));
}

void AddRightTransitionCmd::addEdgeMod(MediaPtr const& clip, EdgeModification const& modification) {
    execute(VtMediaLib::AddRightEdgeModCmd::create(edgesOf(clip), m_group, modification));
}

bool AddRightTransitionCmd::removePreviousEdgeMod(MediaPtr const& clip) {
    auto const edges = edgesOf(clip);
    // Held locally for the same reason as on the left edge: the loop changes the group it was read
    // from.
    std::list<EdgeModification> const present = edges->rightEdgeModifications(m_group);
    for (EdgeModification const& modification : present)
        execute(VtMediaLib::RemoveRightEdgeModCmd::create(edges, m_group, modification.parameter()));
    return !present.empty();
}

bool AddRightTransitionCmd::shouldSetTransitionLength(MediaPtr const& clip) {
    return edgesOf(clip)->rightEdgeModificationLength(m_group) <= SafeRational(0);
}

EdgeModification
AddRightTransitionCmd::edgeModForParameter(ParameterPtr const& parameter,
                                           TransitionDescription::ModifierDescription const& modifier) {
    // The only use made of the modifier here is its right function; the parameter was resolved by
    // the caller.
    return EdgeModification(parameter, modifier.rightFunction());
}

} // namespace ZuMediaLib
