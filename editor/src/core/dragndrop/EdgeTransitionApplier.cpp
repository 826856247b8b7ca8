/*
 * Keeps a dragged edge transition applied to clips while the mouse moves, by running project
 * commands and undoing them again. For a suitable clip it first undoes the add made for a former
 * clip or edge, then adds the transition unless the clip already holds it, and last brings the
 * other selected clips into line. The map from clip to add command is the shared state: an entry
 * marks a clip as holding the drag's transition and keeps the command to undo. A drag ends either
 * by undoing the entries or by forgetting them.
 */
#include "editor/core/dragndrop/EdgeTransitionApplier.h"

#include "actionlib/EdgeTransition.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "actionlib/commands/UndoCmd.h"
#include "actionlib/commands/ZuCommandExecutor.h"
#include "editor/core/dragndrop/EdgeTransitionDragObject.h"
#include "editor/core/mediafilters/EdgeTransitionFilter.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

namespace {

using MediaPtr = EdgeTransitionApplier::MediaPtr;

// A missing transition or attribute is passed over, so callers hand in the bin's answer unchecked.
void setHighlight(std::shared_ptr<ZuMediaLib::EdgeTransition const> const& transition, bool on) {
    if (!transition)
        return;
    if (auto const attribute = TransientAttributeManager::instance().boolAttribute(transition, "highlight"))
        attribute->setValue(on);
}

void clearHighlights(ZuMediaLib::EdgeTransitionBin const& bin, MediaPtr const& clip) {
    setHighlight(bin.leftEdgeTransitionForMedia(clip), false);
    setHighlight(bin.rightEdgeTransitionForMedia(clip), false);
}

// Whether none of the clip's modifications at that edge animates a parameter the description names.
bool noConflictingEdgeMods(MediaPtr const& clip, EdgeTransitionDragObject const& object,
                           EdgeTransitionApplier::TransitionEnd end) {
    auto const edges = std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(clip);
    auto const parametric = std::dynamic_pointer_cast<VtMediaLib::Parametric const>(clip);
    // A clip without edge modifications or parameters has nothing to conflict with, so a failed
    // cast answers true.
    if (!edges || !parametric)
        return true;
    auto const existing = end == EdgeTransitionApplier::LeftEnd
                              ? edges->leftEdgeModifications(object.groupName())
                              : edges->rightEdgeModifications(object.groupName());
    for (auto const& modifier : object.transitionDescription()) {
        auto const parameter = parametric->paramWithName(modifier.parameterName());
        for (auto const& modification : existing) {
            // A name the clip does not know gives a null parameter and counts as no conflict.
            // Parameters are compared as objects, not by name.
            if (parameter && modification.parameter() == parameter)
                return false;
        }
    }
    return true;
}

} // namespace

EdgeTransitionApplier::EdgeTransitionApplier(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                             std::shared_ptr<ZuSelectedObjects> selection)
    : m_project(std::move(project)), m_selection(std::move(selection)) {}

bool EdgeTransitionApplier::applyLeftEdgeTransitionToMedia(MediaPtr const& clip,
                                                           EdgeTransitionDragObject* object) {
    return applyEdgeTransitionToMedia(clip, object, LeftEnd);
}

bool EdgeTransitionApplier::applyRightEdgeTransitionToMedia(MediaPtr const& clip,
                                                            EdgeTransitionDragObject* object) {
    return applyEdgeTransitionToMedia(clip, object, RightEnd);
}

bool EdgeTransitionApplier::applyEdgeTransitionToMedia(MediaPtr const& clip, EdgeTransitionDragObject* object,
                                                       TransitionEnd end) {
    // Read before the application below overwrites m_appliedEnd; read afterwards, a change of edge
    // would go unnoticed.
    TransitionEnd const previous = m_appliedEnd;
    bool const suits = EdgeTransitionFilter::edgeTransitionDescriptionHasValidParametersForMedia(
        object->transitionDescription(), clip);
    if (suits) {
        // The undo comes first because a clip still in m_addCommands is refused a second add. From
        // the left to the right edge of one clip, end 1 differs from the applied 0, so the left
        // add is undone and its entry erased; the right add can then go in and set the applied end
        // to 1.
        removeTransitionIfNecessary(clip, object, end);
        if (applyTransitionIfNecessary(clip, object, end))
            m_appliedMedia = clip;
    }
    updateTransitionsOnSelectedMedia(clip, object, end, end != previous, suits);
    return suits;
}

void EdgeTransitionApplier::removeTransitionIfNecessary(MediaPtr const& clip,
                                                        EdgeTransitionDragObject* object, TransitionEnd end) {
    if (m_appliedMedia && (m_appliedMedia != clip || end != m_appliedEnd))
        removeTransitionFromMedia(m_appliedMedia, object);
}

bool EdgeTransitionApplier::applyTransitionIfNecessary(MediaPtr const& clip, EdgeTransitionDragObject* object,
                                                       TransitionEnd end) {
    // Repeated mouse moves over the same clip and edge stop here, so they add no second command.
    if (m_addCommands.count(clip) || !noConflictingEdgeMods(clip, *object, end))
        return false;
    m_appliedDescription = object->transitionDescription();
    auto const& bin = *object->edgeTransitionBin();
    // Both edges are set, so lighting the chosen one also puts out the other.
    setHighlight(bin.leftEdgeTransitionForMedia(clip), end == LeftEnd);
    setHighlight(bin.rightEdgeTransitionForMedia(clip), end == RightEnd);
    std::shared_ptr<ZuMediaLib::AddTransitionCmd> command;
    if (end == LeftEnd)
        command = ZuMediaLib::AddLeftTransitionCmd::create(clip, object->groupName(), m_appliedDescription,
                                                           object->duration());
    else
        command = ZuMediaLib::AddRightTransitionCmd::create(clip, object->groupName(), m_appliedDescription,
                                                            object->duration());
    m_addCommands[clip] = command;
    executeAndCombineCommand(command);
    m_appliedEnd = end;
    return true;
}

void EdgeTransitionApplier::removeTransitionFromMedia(MediaPtr const& clip,
                                                      EdgeTransitionDragObject* object) {
    auto const& bin = *object->edgeTransitionBin();
    setHighlight(bin.leftEdgeTransitionForMedia(clip), false);
    if (m_appliedMedia)
        setHighlight(bin.leftEdgeTransitionForMedia(m_appliedMedia), false);
    auto const found = m_addCommands.find(clip);
    // A clip without an add from this drag stops here, so callers may pass any selected clip;
    // transitions it got elsewhere stay.
    if (found == m_addCommands.end())
        return;
    executeAndCombineCommand(
        ZuMediaLib::ZuCommandExecutor::create(ZuMediaLib::UndoCmd::create(found->second)));
    if (m_appliedEnd == LeftEnd)
        setHighlight(bin.leftEdgeTransitionForMedia(clip), false);
    else
        setHighlight(bin.rightEdgeTransitionForMedia(clip), false);
    // The erase stays last: removeTransitions passes a reference to the map's own key, which dies
    // with the entry.
    m_addCommands.erase(found);
}

void EdgeTransitionApplier::removeTransitionsFromSelectedMedia(MediaPtr const& clip,
                                                               EdgeTransitionDragObject* object) {
    if (!m_selection)
        return;
    for (MediaPtr const& selected : m_selection->selectedMediaList(false)) {
        if (selected != clip)
            removeTransitionFromMedia(selected, object);
    }
}

void EdgeTransitionApplier::updateTransitionsOnSelectedMedia(MediaPtr const& clip,
                                                             EdgeTransitionDragObject* object,
                                                             TransitionEnd end, bool endChanged, bool suits) {
    bool const selected = m_selection && m_selection->isMediaSelected(clip);
    // The other selected clips keep their transitions only if the clip suits, is selected and the
    // edge is unchanged. After a move from the left to the right edge, endChanged is true, so
    // their left adds are undone here and the loop below adds right ones.
    if (!(suits && !endChanged && selected))
        removeTransitionsFromSelectedMedia(clip, object);
    if (!suits || !selected)
        return;
    for (MediaPtr const& other : m_selection->selectedMediaList(false)) {
        // Each other clip is tested by itself; one that does not suit is passed over and leaves
        // the caller's answer unchanged.
        if (other != clip && EdgeTransitionFilter::edgeTransitionDescriptionHasValidParametersForMedia(
                                 object->transitionDescription(), other))
            applyTransitionIfNecessary(other, object, end);
    }
}

void EdgeTransitionApplier::removeTransitions(EdgeTransitionDragObject* object) {
    // The first key is certain to be found, so each pass erases one entry and the loop ends.
    while (!m_addCommands.empty())
        removeTransitionFromMedia(m_addCommands.begin()->first, object);
}

void EdgeTransitionApplier::clear() {
    if (m_appliedMedia) {
        // The drag object, and with it the bin in use, is not known here, so both bins are
        // cleared.
        clearHighlights(*m_project->videoEdgeTransitionBin(), m_appliedMedia);
        clearHighlights(*m_project->audioEdgeTransitionBin(), m_appliedMedia);
    }
    m_appliedMedia.reset();
    m_addCommands.clear();
}

void EdgeTransitionApplier::executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> const& command) {
    // Combining only follows a command the project accepted; after a refused one it would merge
    // earlier steps instead.
    if (m_project->execute(command))
        m_project->combineLastCommands();
}

} // namespace VtEditor
