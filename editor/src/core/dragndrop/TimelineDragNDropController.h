// The timeline as a drag destination. Every drag is one undo step here: making a drag object saves
// the history's state and executes a null command, every later command of the drag is merged into
// it, and a drag that ends without a drop on this project restores the saved state. While clips are
// dragged over the timeline they are rearranged live on every mouse move: the block follows the
// mouse along and between tracks (making one new track at most), snaps to the guides, sticks against
// clips in the way, jumps over them, shifts them aside or swaps onto an occupied track after a pause,
// and the timeline scrolls at its edges. The timeline controller makes one per timeline view and owns
// it; the drag controller reaches it as a registered destination. Main thread only.
#pragma once

#include "editor/core/application/Timer.h"
#include "editor/core/commands/MoveDraggedMediaToNewTrackCmd.h"
#include "editor/core/commands/ShiftMediaOnTrackCmd.h"
#include "editor/core/dragndrop/AdjustableDraggedMediaData.h"
#include "editor/core/dragndrop/DragException.h"
#include "editor/core/dragndrop/DraggedActionApplier.h"
#include "editor/core/dragndrop/DraggedEffectApplier.h"
#include "editor/core/dragndrop/EdgeTransitionApplier.h"
#include "editor/core/dragndrop/TimelineDragNDropControllerInterface.h"
#include "editor/core/widgets/ScrollAreaWidget.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/datatypes/Range.h"

#include <exception>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace VtMediaLib {
class Command;
class Media;
class Mixer;
class Source;
class Track;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ActionBin;
class ActionDescription;
class ZuCommand;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class DecoratedWidget;
class DropZoneWidget;
class MediaFilter;
class MediaModifyingDragObject;
class MediaWidget;
class MixerController;
class SwapTester;
class TrackWidget;

class TimelineDragNDropController : public TimelineDragNDropControllerInterface, public ScrollAreaObserver {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
    using MediaList = std::list<MediaPtr>;
    using Records = std::vector<std::shared_ptr<AdjustableDraggedMediaData>>;
    using TickRange = VtMediaLib::Range<long long>;

    // The on-screen part of one dragged clip.
    struct DraggedWidgetData {
        DraggedWidgetData(std::shared_ptr<AdjustableDraggedMediaData> data, Rect const& rect);
        DraggedWidgetData(std::shared_ptr<AdjustableDraggedMediaData> data, Widget* widget, Rect const& rect,
                          Point const& relativeLocation, MediaWidget* mediaWidget);
        ~DraggedWidgetData();
        DraggedWidgetData(DraggedWidgetData const&) = delete;
        DraggedWidgetData& operator=(DraggedWidgetData const&) = delete;

        std::shared_ptr<AdjustableDraggedMediaData> mediaData;
        // Floats with the drag; none for the anchor (the drag object's widget stands for it).
        Widget* widget = nullptr;
        // Outlines where the clip now lies in the model; made on the first update that needs it.
        WeakWidgetPtr<DropZoneWidget> dropZone;
        Rect rect;
        // The widget's top-left corner from the drag widget's.
        Point relativeLocation{0, 0};
        MediaWidget* mediaWidget = nullptr;
        bool showDropZone = true;
    };

    // What a shift pause shifts when it ends: the clip in the way, or a time.
    struct ShiftingTimerData : Timer::TimerData {
        ShiftingTimerData(MediaPtr clip, long long atTime, long flags)
            : media(std::move(clip)), time(atTime), modifiers(flags) {}
        MediaPtr media;
        long long time;
        long modifiers;
    };
    struct SwappingTimerData : Timer::TimerData {
        SwappingTimerData(int index, SwapTester* tester, long flags)
            : trackIndex(index), swapTester(tester), modifiers(flags) {}
        int trackIndex;
        SwapTester* swapTester;
        long modifiers;
    };
    struct ScrollingTimerData : Timer::TimerData {
        ScrollingTimerData(TimelineControllerInterface* timeline, double amount)
            : timelineController(timeline), scrollAmount(amount) {}
        void setScrollAmount(double amount) { scrollAmount = amount; }
        TimelineControllerInterface* timelineController;
        double scrollAmount;
    };

    // The pauses before a shift or a swap, and the autoscroll step.
    static constexpr double pauseSeconds = 1.0 / 3.0;
    static constexpr double autoscrollSeconds = 1.0 / 60.0;
    static constexpr double autoscrollStep = 8.0;
    // Snapping, stop and shift tolerances, in pixels at the present zoom.
    static constexpr double tolerancePixels = 8.0;
    // How far from a track's grab line the drag widget snaps onto it.
    static constexpr double trackSnapPixels = 20.0;

    TimelineDragNDropController(DragController* dragController, TimelineControllerInterface* timeline,
                                std::shared_ptr<ZuMediaLib::ZuProject> project);
    ~TimelineDragNDropController() override;

    // --- DragDestination -----------------------------------------------------------------------------
    bool dragExited(DragObject* object, DragSource* source) override;
    void initializeDrag() override;
    void dragEnded(bool dropped) override;
    bool containsPoint(Point const& point) const override;
    std::shared_ptr<VtMediaLib::Project const> project() const override;
    TimelineControllerInterface* timelineController() override { return m_timelineController; }
    TimelineControllerInterface* timelineController() const { return m_timelineController; }
    void setTimelineController(TimelineControllerInterface* controller) override {
        m_timelineController = controller;
    }
    void scrollAreaVerticalChanged(double) override {}

    // --- clips dragged along and between tracks ------------------------------------------------------
    bool dragObjectEntered(MediaDragObject* object, DragSource* source) override;
    bool dragObjectExited(MediaDragObject* object, DragSource* source) override;
    bool updateDragObject(MediaDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(MediaDragObject* object, Point const& point) override;
    bool acceptsDragObject(MediaDragObject* object) override;
    void setDestinationHighlightForDragObject(MediaDragObject* object, DragSource* source,
                                              bool highlight) override;

    // --- sources, from the asset bin or as files: their clips are made on entry ------------------------
    bool dragObjectEntered(SourceDragObject* object, DragSource* source) override;
    bool dragObjectExited(SourceDragObject* object, DragSource* source) override;
    bool updateDragObject(SourceDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(SourceDragObject* object, Point const& point) override;
    bool acceptsDragObject(SourceDragObject* object) override;
    void setDestinationHighlightForDragObject(SourceDragObject* object, DragSource* source,
                                              bool highlight) override;
    // The first track index of the source at which the clip is the source's clip.
    virtual int trackIndexForSourceMedia(std::shared_ptr<VtMediaLib::Source const> const& source,
                                         MediaPtr const& clip, int unused);

    // --- effects and clip speed, applied live to the clip under the mouse -------------------------------
    virtual bool dragObjectEntered(MediaModifyingDragObject* object, DragSource* source);
    virtual bool dragObjectExited(MediaModifyingDragObject* object, DragSource* source);
    virtual bool updateDragObject(MediaModifyingDragObject* object, Point const& point, long modifiers);
    virtual bool dragObjectDropped(MediaModifyingDragObject* object, Point const& point);
    bool dragObjectEntered(EffectDragObject* object, DragSource* source) override;
    bool dragObjectExited(EffectDragObject* object, DragSource* source) override;
    bool updateDragObject(EffectDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(EffectDragObject* object, Point const& point) override;
    bool acceptsDragObject(EffectDragObject* object) override;
    void setDestinationHighlightForDragObject(EffectDragObject* object, DragSource* source,
                                              bool highlight) override;
    bool dragObjectEntered(ClipSpeedDragObject* object, DragSource* source) override;
    bool dragObjectExited(ClipSpeedDragObject* object, DragSource* source) override;
    bool updateDragObject(ClipSpeedDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(ClipSpeedDragObject* object, Point const& point) override;
    bool acceptsDragObject(ClipSpeedDragObject* object) override;
    void setDestinationHighlightForDragObject(ClipSpeedDragObject* object, DragSource* source,
                                              bool highlight) override;
    // Captions go onto the sound under the mouse that has none.
    bool dragObjectEntered(CaptionDragObject* object, DragSource* source) override;
    bool dragObjectExited(CaptionDragObject* object, DragSource* source) override;
    bool updateDragObject(CaptionDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(CaptionDragObject* object, Point const& point) override;
    bool acceptsDragObject(CaptionDragObject* object) override;
    void setDestinationHighlightForDragObject(CaptionDragObject* object, DragSource* source,
                                              bool highlight) override;
    // The clips that could take the effect at the playhead time.
    void highlightEffectableMediaWidgets(TimelineControllerInterface* timeline, EffectDragObject* object);
    DraggedEffectApplier const& effectApplier() const { return m_effectApplier; }

    // --- actions, placed live on the clip under the mouse by the action applier -------------------------
    bool dragObjectEntered(ActionDragObject* object, DragSource* source) override;
    bool dragObjectExited(ActionDragObject* object, DragSource* source) override;
    bool updateDragObject(ActionDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(ActionDragObject* object, Point const& point) override;
    bool acceptsDragObject(ActionDragObject* object) override;
    void setDestinationHighlightForDragObject(ActionDragObject* object, DragSource* source,
                                              bool highlight) override;
    bool actionDragExited(DragObject* object, DragSource* source);
    void removeActionAndFade(MediaPtr const& clip);
    // The action placed ending `offsetPixels` left of the point, on a clip the filter accepts.
    bool updateDraggedAction(ZuMediaLib::ActionDescription const& description, long long durationTicks,
                             std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, int offsetPixels,
                             Point const& point, long modifiers, MediaFilter const& filter);
    // The clip under the point at the time.
    MediaPtr mediaUnderMouseAtTime(Point const& point, long long time);
    DraggedActionApplier& actionApplier() { return m_actionApplier; }

    // --- edge transitions, applied live to the nearer edge of the clip under the mouse -----------------
    bool dragObjectEntered(EdgeTransitionDragObject* object, DragSource* source) override;
    bool dragObjectExited(EdgeTransitionDragObject* object, DragSource* source) override;
    bool updateDragObject(EdgeTransitionDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(EdgeTransitionDragObject* object, Point const& point) override;
    bool acceptsDragObject(EdgeTransitionDragObject* object) override;
    void setDestinationHighlightForDragObject(EdgeTransitionDragObject* object, DragSource* source,
                                              bool highlight) override;
    EdgeTransitionApplier const& edgeTransitionApplier() const { return m_edgeTransitionApplier; }

    // --- automatic zoom and pan: on a whole clip, or one action at a point -------------------------------
    bool dragObjectEntered(AutoframeDragObject* object, DragSource* source) override;
    bool dragObjectExited(AutoframeDragObject* object, DragSource* source) override;
    bool updateDragObject(AutoframeDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(AutoframeDragObject* object, Point const& point) override;
    bool acceptsDragObject(AutoframeDragObject* object) override;
    void setDestinationHighlightForDragObject(AutoframeDragObject* object, DragSource* source,
                                              bool highlight) override;
    bool dragObjectEntered(AutoframeActionDragObject* object, DragSource* source) override;
    bool dragObjectExited(AutoframeActionDragObject* object, DragSource* source) override;
    bool updateDragObject(AutoframeActionDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(AutoframeActionDragObject* object, Point const& point) override;
    bool acceptsDragObject(AutoframeActionDragObject* object) override;
    void setDestinationHighlightForDragObject(AutoframeActionDragObject* object, DragSource* source,
                                              bool highlight) override;

    // --- the transition kind: it may enter and leave, nothing more -----------------------------------
    bool dragObjectEntered(TransitionDragObject* object, DragSource* source) override;
    bool dragObjectExited(TransitionDragObject* object, DragSource* source) override;
    bool updateDragObject(TransitionDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(TransitionDragObject* object, Point const& point) override;
    bool acceptsDragObject(TransitionDragObject*) override { return true; }
    void setDestinationHighlightForDragObject(TransitionDragObject*, DragSource*, bool) override {}

    // --- what other parts of the editor ask ------------------------------------------------------------
    // The start of a clip within `tolerance` of the time on the unified track, or time 0 with the
    // length cut back to the first clip there.
    virtual bool shiftableMediaNearTimeOnTrack(long long& time, long long& length, int trackIndex,
                                               long long tolerance);
    // The clip under the point on the timeline's tracks.
    MediaPtr mediaUnderMouse(Point const& point);
    TrackWidget* findTrackWidgetAtLocation(Point const& point);

    // The state of one drag, for those who watch it (the tests among them).
    std::vector<std::shared_ptr<DraggedWidgetData>> const& draggedWidgets() const { return m_draggedWidgets; }
    DragObject* currentDragObject() const { return m_currentDragObject; }
    long long blockStartOffset() const { return m_blockStartOffset; }
    long long blockDuration() const { return m_blockDuration; }
    bool isShiftPending() const { return static_cast<bool>(m_shiftingTimer); }
    bool isSwapPending() const { return static_cast<bool>(m_swappingTimer); }
    Timer* shiftingTimer() const { return m_shiftingTimer.get(); }
    Timer* swappingTimer() const { return m_swappingTimer.get(); }
    Timer* verticalScrollTimer() const { return m_verticalScrollTimer.get(); }
    Timer* horizontalScrollTimer() const { return m_horizontalScrollTimer.get(); }
    std::vector<DecoratedWidget*> const& highlightedWidgets() const { return m_highlightedWidgets; }

    // --- the timer callbacks -------------------------------------------------------------------------
    void shiftBlockingMedia(Timer* timer);
    void swapMedia(Timer* timer);
    void scrollVerticallyAutomatically(Timer* timer);
    void scrollHorizontallyAutomatically(Timer* timer);

private:
    using ScrollTimerPtr = std::unique_ptr<Timer>;

    // --- one undo step and the shared entry and exit ---------------------------------------------------
    bool dragEntered(DragObject* object, DragSource* source);
    bool sharedDragExited(DragObject* object);
    void stopTimers();
    bool executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> command);
    bool executeAndCombineZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command);
    // Runs a timer's step: it runs outside any mouse event, so its error ends the drag as an update
    // error would.
    template <class Step> void runTimerStep(Step&& step) {
        try {
            step();
        } catch (std::exception const& error) {
            failDrag(error.what());
        } catch (DragException const&) {
            failDrag("drag protocol broken");
        }
    }
    void failDrag(std::string const& what);
    bool isOwnProject(DragObject* object) const;

    // The widget's thumbnail fade while a transition or an action is dragged over its clip.
    void setThumbnailFade(MediaPtr const& clip, bool on);
    void showEffectAppliedAnimation(DraggedEffectApplier::MediaList const& clips, std::string const& name);

    // --- highlighting ------------------------------------------------------------------------------------
    // The operation on the widget of every clip of the unified mixer the filter accepts, but `skipped`.
    void setHighlightForMediaWidgets(TimelineControllerInterface* timeline, MediaFilter const& filter,
                                     void (MediaWidget::*operation)(), MediaWidget* skipped);
    void setDestinationHighlightForTimeline(bool highlight);
    void fadeOutHighlightedWidgets();
    void removeHighlightedWidgets();

    // --- placement --------------------------------------------------------------------------------------
    bool updateDraggedMedia(DragObject* drag, Point const& mouse, long modifiers, bool allowNewTrack,
                            SwapTester& swapTester);
    void updateDraggedWidgetDataFromDragObject(MediaDragObject* drag);
    void updateDraggedWidgetDataFromDraggedMediaData(MediaDragObject* drag);
    void addDraggedMediaDataWithoutWidget(MediaPtr const& media, Rect const& rect, MixerController* mixer,
                                          int trackOffset, long long timeOffset, bool showDropZone);
    void addDraggedMediaDataWithWidget(MediaWidget* widget, MediaPtr const& media, MixerController* mixer,
                                       Point const& anchorTopLeft, int trackOffset, long long timeOffset);
    TrackWidget* findOrCreateTrackWidgetForMediaAtLocation(MediaPtr const& media, Point const& mouse,
                                                           TickRange const& range, bool allowNewTrack,
                                                           int span);
    TrackWidget* findTrackWidgetForMediaAtLocation(MediaPtr const& media, Point const& mouse);
    TrackWidget* findTrackWidgetOnMixerWidgetAtLocation(MixerController* mixer, Point const& mouse);
    TrackWidget* handleTrackCreation(Point const& mouse, MixerController* mixer);
    long long updateWidgetHorizontalLocation(DragObject* drag, TrackWidget* target, Point const& mouse,
                                             long modifiers);
    long long snapToGuides(long long time, long long anchorStart, long modifiers);
    void moveDraggedMedia(long long delta, TrackWidget* target);
    void handleOffTrackMedia(TrackWidget* target, long long time);
    void removeDraggedMediaFromTracks();
    void addDraggedMediaToTracks(TrackPtr const& track, long long time);
    bool addMediaToTrackAtIndex(MediaPtr const& media, long long time, int trackIndex);
    bool addMediaToTrack(MediaPtr const& media, long long time, TrackPtr const& track);
    void calculateContiguousBlock();
    bool areAllDraggedMediaInContiguousRange() const;
    int indexForTrack(TrackPtr const& track) const;
    // The track the clip lies on; none off the tracks.
    static TrackPtr trackOf(MediaPtr const& clip);
    MediaPtr anchor() const;
    long long tolerance() const;

    void addMediaFromSource(std::shared_ptr<VtMediaLib::Source const> const& source, std::string const& name,
                            SourceDragObject* drag, MixerController* mixer);

    // --- shifting and swapping ----------------------------------------------------------------------------
    long long handleCollisions(DragObject* drag, TrackPtr const& track, long long time, long modifiers,
                               bool& blocked);
    long long handleDetachedMedia(MediaPtr const& anchor, TickRange const& proposed, long long stopTime,
                                  TrackPtr const& track, MediaList const& blockingClips,
                                  TickRange const& blockingRange, long modifiers);
    void updateShiftingTimer(MediaPtr const& anchor, TickRange const& proposed,
                             MediaList const& blockingClips, long modifiers);
    void startShiftPause(std::shared_ptr<ShiftingTimerData> data);
    void shiftToLeft(TickRange const& range, int trackIndex);
    void shiftToRight(TickRange const& range, int trackIndex);
    void shiftBlock(TickRange const& range, int trackIndex, bool left);
    bool validShiftPoint(long long time, int trackIndex,
                         std::shared_ptr<VtMediaLib::Mixer const> const& mixer) const;
    void handleMediaOnDifferentTrack(TrackWidget* target, long long time, long modifiers, SwapTester& tester);

    // --- layout and autoscroll -------------------------------------------------------------------------
    void updateWidgetVerticalLocation(DragObject* drag, Point const& mouse);
    void updateWidgetsVerticalLocation(DragObject* drag, Point const& mouse, int lowestTrack, bool clamped);
    bool snapToTrack(DragObject* drag, Point const& mouse, int& trackIndex);
    void adjustMainWidgetHeight(DragObject* drag, Point const& mouse, MixerController* mixer, int& lowerTrack,
                                double& fraction);
    void updateDropZones();
    void raiseDraggedWidgets();
    void updateWidgetPositions(DragObject* drag);
    bool dragObjectOnTrack(DragObject* drag, TrackWidget* track) const;
    void updateAutomaticVerticalScrolling(DragObject* drag);
    void updateAutomaticHorizontalScrolling(DragObject* drag, Point const& mouse);
    // Makes the timer on first use; sets the amount and starts it unless it runs.
    void startScrolling(ScrollTimerPtr& timer, std::shared_ptr<ScrollingTimerData>& data, double amount,
                        bool vertical);
    void setEffectsHidden(MediaPtr const& clip, bool hidden);
    bool areEffectsHidden(MediaPtr const& clip) const;

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::map<MixerController*, Records> m_draggedMediaByMixer;
    std::vector<std::shared_ptr<DraggedWidgetData>> m_draggedWidgets;
    Records m_savedDraggedMedia;
    DragObject* m_currentDragObject = nullptr;
    DragSource* m_currentDragSource = nullptr;
    long long m_blockStartOffset = 0;
    long long m_blockDuration = 0;
    MediaList m_draggedMediaList;
    double m_grabFraction = 0;
    Rect m_lastWidgetGeometry;
    Point m_lastMousePoint{0, 0};
    bool m_trackCreated = false;
    std::map<MixerController*, int> m_trackCountAtEntry;
    std::map<int, Rect> m_trackMediaRects;
    TimelineControllerInterface* m_timelineController;
    std::shared_ptr<VtMediaLib::CommandHistoryState> m_savedCommandState;
    // The command that opened the drag's undo step.
    std::shared_ptr<VtMediaLib::Command> m_nullCommand;
    std::size_t m_undoEntriesAtStart = 0;
    std::map<MediaPtr, int> m_trackIndexAtEntry;
    // Where every clip of the timeline lay when the timeline's own clips began to be dragged (each
    // clip with its track and its range); empty for any other drag. A drop that leaves them all so
    // changed nothing.
    struct ClipPlace {
        VtMediaLib::Media const* clip;
        int track;
        long long start;
        long long duration;
        bool operator==(ClipPlace const&) const = default;
    };
    std::vector<ClipPlace> m_placesAtStart;
    std::vector<ClipPlace> clipPlaces() const;
    int m_horizontalGrabOffset = 0;
    std::vector<DecoratedWidget*> m_highlightedWidgets;
    ScrollTimerPtr m_verticalScrollTimer;
    ScrollTimerPtr m_horizontalScrollTimer;
    std::unique_ptr<Timer> m_shiftingTimer;
    std::unique_ptr<Timer> m_swappingTimer;
    std::shared_ptr<ScrollingTimerData> m_verticalScrollData;
    std::shared_ptr<ScrollingTimerData> m_horizontalScrollData;
    bool m_verticalAutoscrollArmed = false;
    bool m_dragFromOwnTimeline = false;
    std::mutex m_updateMutex;
    DisplacedMediaList m_displacedMedia;
    ShiftedMediaMap m_shiftedMedia;
    bool m_allDraggedContiguous = false;
    long m_lastModifiers = 0;
    DraggedEffectApplier m_effectApplier;
    DraggedActionApplier m_actionApplier;
    EdgeTransitionApplier m_edgeTransitionApplier;
    // The clip widget the latest drop unhighlighted.
    MediaWidget* m_highlightedMediaWidget = nullptr;
    // Clips whose effect drawers stay collapsed while the block floats between tracks.
    std::set<MediaPtr> m_effectsHidden;
};

} // namespace VtEditor
