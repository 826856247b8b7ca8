// Places a dragged action (an animation) on the clip under the mouse while it is dragged over the
// timeline: where on the clip it goes and how long it is, clear of the clip's other actions; it
// moves with the mouse, hops over an action in its way, merges with an existing action under the
// mouse, snaps to the guides, and is mirrored onto the other selected clips. Every change is an
// action command merged into the drag's undo step; taking an action away undoes the command that
// added it. The timeline drop controller owns one. Main thread only.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {
class Action;
class ActionBin;
class ActionDescription;
class AddActionCmd;
class ZuCommand;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class TimelineControllerInterface;

class DraggedActionApplier {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ActionPtr = std::shared_ptr<ZuMediaLib::Action const>;
    using ActionList = std::list<ActionPtr>;
    using ClipTest = std::function<bool(MediaPtr const&)>;

    // Pixels within which a moved action snaps to the guides.
    static constexpr int defaultSnapDistance = 8;
    // The clip widget's flag of an action dragged over its clip.
    static constexpr int actionDragFadeFlag = 4;
    // A dragged action ends this many pixels left of the mouse.
    static constexpr int actionMouseOffset = 2;

    DraggedActionApplier(std::shared_ptr<ZuMediaLib::ZuProject> project,
                         TimelineControllerInterface* timeline);

    // Forgets the drag; what was placed stays in the project.
    void reset();
    // Whether the clip takes the action: placed, moved there or merged with one of its actions. The
    // action is to end at `startTime` (timeline ticks); `mouseTime` probes for a merge.
    bool updateDraggedAction(ZuMediaLib::ActionDescription const& description, long long durationTicks,
                             std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, MediaPtr const& clip,
                             long long startTime, long long mouseTime, long modifiers,
                             ClipTest const& clipTest);
    // Takes the placed action and its copies away again.
    void removeActions();
    MediaPtr mediaWithAction() const { return m_mediaWithAction; }
    // The placed action, else the merged one.
    ActionPtr appliedAction();
    ActionPtr mergedAction() const { return m_mergedAction; }

    // Where an action of the duration wished to start at `start` goes on a clip `length` ticks long
    // among its actions (clip time), and the length it may have there; `skipped` is left out.
    static long long adjustActionTime(long long start, long long probe, ActionPtr const& skipped,
                                      long long durationTicks, ActionList const& actions, long long length);
    static long long adjustActionDuration(long long start, long long durationTicks, ActionList const& actions,
                                          long long length, ActionPtr const& skipped);

private:
    bool mergeAction(long long probe, std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                     MediaPtr const& clip);
    void unmergeAction() { m_mergedAction.reset(); }
    void executeAndCombineZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> const& command);
    void moveOrHopAction(ZuMediaLib::ActionDescription const& description, ActionPtr const& action,
                         std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, long long delta);
    void updateOtherMediasActions(MediaPtr const& clip, ActionPtr const& action,
                                  ZuMediaLib::ActionDescription const& description,
                                  std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                  ClipTest const& clipTest);
    ActionPtr placedAction() const;
    void setThumbnailFade(MediaPtr const& clip, bool on);

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    TimelineControllerInterface* m_timelineController;
    MediaPtr m_mediaWithAction;
    ActionPtr m_mergedAction;
    std::shared_ptr<ZuMediaLib::AddActionCmd> m_addCommand;
    int m_snapDistance = defaultSnapDistance;
    std::map<MediaPtr, std::shared_ptr<ZuMediaLib::AddActionCmd>> m_otherMediaCommands;
};

} // namespace VtEditor
