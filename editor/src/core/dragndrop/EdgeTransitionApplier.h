// The live result of a transition dragged over the timeline: the transition is added to the chosen
// edge of the clip under the mouse (and of the other selected clips when that clip is selected),
// taken back by undoing its add when the mouse moves to the other edge or another clip, and kept on
// a drop. Every command joins the drag's undo step. The timeline drop controller owns one; main
// thread only.
#pragma once

#include "actionlib/TransitionDescription.h"

#include <map>
#include <memory>

namespace VtMediaLib {
class Command;
class Media;
} // namespace VtMediaLib

namespace ZuMediaLib {
class AddTransitionCmd;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class EdgeTransitionDragObject;
class ZuSelectedObjects;

class EdgeTransitionApplier {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    // 0: the clip's start, 1: its end.
    enum TransitionEnd : int { LeftEnd = 0, RightEnd = 1 };

    EdgeTransitionApplier(std::shared_ptr<ZuMediaLib::ZuProject> project,
                          std::shared_ptr<ZuSelectedObjects> selection);

    bool applyLeftEdgeTransitionToMedia(MediaPtr const& clip, EdgeTransitionDragObject* object);
    bool applyRightEdgeTransitionToMedia(MediaPtr const& clip, EdgeTransitionDragObject* object);
    // Whether the transition suits the clip.
    bool applyEdgeTransitionToMedia(MediaPtr const& clip, EdgeTransitionDragObject* object,
                                    TransitionEnd end);
    void removeTransitions(EdgeTransitionDragObject* object);
    // Forgets the drag; the transitions it applied stay.
    void clear();
    // From the first direct application until `clear`.
    bool isEdgeTransitionApplied() const { return static_cast<bool>(m_appliedMedia); }
    // Whether a transition of this drag is on the clip now, or on any clip.
    bool holdsTransition(MediaPtr const& clip) const { return m_addCommands.count(clip) != 0; }
    bool holdsTransitions() const { return !m_addCommands.empty(); }
    MediaPtr appliedMedia() const { return m_appliedMedia; }
    TransitionEnd appliedEnd() const { return m_appliedEnd; }

private:
    void removeTransitionIfNecessary(MediaPtr const& clip, EdgeTransitionDragObject* object,
                                     TransitionEnd end);
    bool applyTransitionIfNecessary(MediaPtr const& clip, EdgeTransitionDragObject* object,
                                    TransitionEnd end);
    void removeTransitionFromMedia(MediaPtr const& clip, EdgeTransitionDragObject* object);
    void removeTransitionsFromSelectedMedia(MediaPtr const& clip, EdgeTransitionDragObject* object);
    void updateTransitionsOnSelectedMedia(MediaPtr const& clip, EdgeTransitionDragObject* object,
                                          TransitionEnd end, bool endChanged, bool suits);
    void executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> const& command);

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::map<MediaPtr, std::shared_ptr<ZuMediaLib::AddTransitionCmd>> m_addCommands;
    MediaPtr m_appliedMedia;
    ZuMediaLib::TransitionDescription m_appliedDescription;
    TransitionEnd m_appliedEnd = LeftEnd;
};

} // namespace VtEditor
