// The controller of one clip's animation arrows (the clip's actions in the project's action bin and
// audio action bin): it makes them through the widget factory, lays them out in one or two rows on
// the clip widget and removes them as the bins change, marks each action's end point active while the
// playhead (or the edit mode) shows the action's end state on a selected clip, and handles the mouse
// on the arrows: selection, the trim or move gesture, a double click to the action's end, and their
// two menu items. Made and owned by the clip's MediaUEController; the arrows belong to the widget
// tree, which the controller only references weakly. Main thread only.
//
// ActionSnapLocationProvider offers the start and end of a clip's actions to the timeline's snapper.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/selection/SelectedObject.h"
#include "editor/core/timeline/ActionHighlightDispatcher.h"
#include "editor/core/timeline/SnapLocationProvider.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "editor/core/widgets/WidgetObserver.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"
#include "rendering/core/SubObserver.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace VtMediaLib {
class Media;
}

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class Action;
class ActionBin;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class ActionWidget;
class MediaControllerInterface;
class MediaWidget;
class SnapControllerInterface;
class TimelineControllerInterface;
class TrimEffectState;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class ActionController : public VtMediaLib::Observer,
                         public ResizeEventHandler,
                         public WidgetObserver,
                         public MouseHandler<ActionWidget> {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ActionPtr = std::shared_ptr<ZuMediaLib::Action const>;
    using Flag = std::shared_ptr<SharedValue<bool>>;
    using WidgetMap = std::map<ActionPtr, WeakWidgetPtr<ActionWidget>>;
    // End tick of an action on the timeline → (that action, the start tick of the next one).
    using HighlightTimes = std::map<long long, std::pair<ActionPtr, long long>>;
    using RowFunction = Rect (*)(Rect const& contentRect);

    // Without a dispatcher the controller follows the selection, the playhead and the edit mode
    // itself; with one, it is told only of the changes that concern its clip.
    ActionController(MediaPtr media, std::shared_ptr<ZuMediaLib::ZuProject> project,
                     MediaControllerInterface* mediaController, SnapControllerInterface* snapController,
                     std::shared_ptr<ZuSelectedObjects> selection, Flag propertiesVisible,
                     Flag globalEditMode, std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                     ActionHighlightDispatcher* dispatcher = nullptr);
    ~ActionController() override;
    ActionController(ActionController const&) = delete;
    ActionController& operator=(ActionController const&) = delete;

    void updateWidgets();
    // The row height is not used.
    void updateWidgets(int rowHeight);
    void attachToWidget();
    void updateActionEndPoints();
    void updateActionHighlightTimes();

    // The rows on a clip widget's content, x and width 0: two rows leave 4 pixels around the clip's
    // middle and are at most 32 high; the middle row is 32 high and centred.
    static Rect upperActionTrackForRect(Rect const& content);
    static Rect middleActionTrackForRect(Rect const& content);
    static Rect lowerActionTrackForRect(Rect const& content);

    // --- what the dispatcher tells -----------------------------------------------------------------------
    // Whether the clip is among the selected ones; brings the end points up to date.
    void setHighlighted(bool highlighted);
    void playheadChanged();
    void globalEditModeChanged();

    // --- notifications -----------------------------------------------------------------------------------
    void observerUpdate() override;
    void resizeEvent(Widget* widget, Size const& oldSize) override;
    void widgetDeleted(Widget* widget) override;
    bool mousePressEvent(ActionWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(ActionWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(ActionWidget* widget, MouseEvent* event) override;

    // For the tests.
    WidgetMap const& actionWidgets() const { return m_actionWidgets; }
    WidgetMap const& audioActionWidgets() const { return m_audioActionWidgets; }
    std::set<ActionPtr> const& activeActions() const { return m_activeActions; }
    std::set<ActionPtr> const& activeAudioActions() const { return m_activeAudioActions; }
    TrimEffectState* mouseState() const { return m_mouseState.get(); }
    bool isHighlighted() const;
    // How many playhead steps it was told of.
    std::size_t playheadStepsTold() const { return m_playheadStepsTold; }

private:
    // It keeps this controller's place among those that follow the playhead in m_playheadEntry.
    friend class ActionHighlightDispatcher;

    void selectionChanged(std::shared_ptr<ZuSelectedObjects> const& selection);
    void playheadMoved(std::shared_ptr<VtRenderLib::SharedPlayheadData> const& playhead);
    void editModeChanged(std::shared_ptr<SharedValue<bool>> const& flag);
    void actionChanged(std::shared_ptr<ZuMediaLib::Action const> const& action);
    void updateActionWidgets(std::list<ActionPtr> const& actions, WidgetMap& widgets, RowFunction row,
                             int kind);
    RowFunction visualRow() const;
    RowFunction audioRow() const;
    // Also narrows [steadyFrom, steadyTo) to the playhead ticks around the current one that show the
    // same end points of the bin.
    void updateActionEndPointsInActionBin(std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                          HighlightTimes const& times, std::set<ActionPtr>& active,
                                          WidgetMap& widgets, long long& steadyFrom, long long& steadyTo);
    void updateFollowing();
    // Whether the clip is selected and has end points to show.
    bool showsEndPoints() const;
    // Whether there are arrows or end points to show: only then is the clip's selection told.
    bool hasArrows() const;
    // Tells the dispatcher; a controller that gets arrows first asks whether its clip is selected.
    void reportArrows(bool hasArrows);
    bool hasActions(std::shared_ptr<ZuMediaLib::ActionBin const> const& bin) const;

    MediaPtr m_media;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    MediaControllerInterface* m_mediaController;
    SnapControllerInterface* m_snapController;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    Flag m_propertiesVisible;
    Flag m_globalEditMode;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playhead;
    ActionHighlightDispatcher* m_dispatcher;
    std::unique_ptr<TrimEffectState> m_mouseState;
    WidgetMap m_actionWidgets;
    WidgetMap m_audioActionWidgets;
    std::unique_ptr<VtRenderLib::SubObserver<ActionController, ZuSelectedObjects>> m_selectionObserver;
    std::unique_ptr<VtRenderLib::SubObserver<ActionController, VtRenderLib::SharedPlayheadData>>
        m_playheadObserver;
    std::unique_ptr<VtRenderLib::SubObserver<ActionController, SharedValue<bool>>> m_editModeObserver;
    MediaWidget* m_mediaWidget = nullptr;
    Widget* m_mediaWidgetBase = nullptr;
    std::map<ActionPtr, std::shared_ptr<VtRenderLib::SubObserver<ActionController, ZuMediaLib::Action const>>>
        m_actionObservers;
    std::set<ActionPtr> m_activeActions;
    std::set<ActionPtr> m_activeAudioActions;
    // Whether the clip is selected, itself or through what selects it indirectly. With a dispatcher
    // it is told only while there are arrows (see m_reportedArrows).
    bool m_highlighted = false;
    bool m_reportedArrows = false;
    // The clip's animations in both bins at the last update of the arrows.
    std::size_t m_numActions = 0;
    // The end ticks of the clip's animations in both bins, worked out while the clip was selected and
    // kept while it is not, so that selecting it again need not work them out anew. They hold while
    // the project's history has counted no transaction since (a move, an edit, an undo) and neither
    // the bins nor an action told of a change; empty until the clip is first selected.
    HighlightTimes m_actionHighlightTimes;
    HighlightTimes m_audioActionHighlightTimes;
    std::optional<std::int32_t> m_highlightTimesTransaction;
    // The playhead ticks over which the end points stay as the last update left them: a playhead step
    // inside them has nothing to do, so that with every clip selected a step costs only the clips
    // whose end points change. Empty until the first update.
    long long m_steadyFromTick = 0;
    long long m_steadyToTick = 0;
    ActionHighlightDispatcher::PlayheadEntry m_playheadEntry;
    std::size_t m_playheadStepsTold = 0;
};

class ActionSnapLocationProvider : public SnapLocationProvider {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ActionPtr = std::shared_ptr<ZuMediaLib::Action const>;

    // The clip's actions in the bin, or the fallback clip's when the clip has none, without the left
    // out ones; every location is on the timeline at the clip's start.
    ActionSnapLocationProvider(MediaPtr media, MediaPtr fallback,
                               std::shared_ptr<ZuMediaLib::ActionBin const> bin,
                               std::list<ActionPtr> const& leaveOut);

    int numberOfSnapLocations() const override;
    long long snapLocation(int index) const override;

    // The range's start moved so that its start or end meets an action edge of the clip (or another
    // snap point) within the threshold; unchanged with Command held or snapping off.
    static long long snapActionRangeToGuides(VtMediaLib::Range<long long> const& range, long long value,
                                             double thresholdTicks, long modifiers, MediaPtr const& media,
                                             std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                             std::list<ActionPtr> const& leaveOut,
                                             TimelineControllerInterface* timelineController);

private:
    MediaPtr m_media;
    std::vector<ActionPtr> m_actions;
};

} // namespace VtEditor
