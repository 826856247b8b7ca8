// The root of the timeline view model of one project window. The main editor window creates it right
// after the timeline widget and keeps it for the window's life. It owns the other timeline
// controllers (clips, tracks, region selection, playhead and ruler), holds the time scale and the
// horizontal scroll position, lays the timeline's areas out, runs every edit of the timeline on the
// project as one undo step per gesture, and keeps the clip widgets in step with the selection and the
// model, and owns the drop, marker-rail and caption-strip controllers where the window gives what they
// need (a drag controller, the rail-open flag, a selection). Main thread only; it takes no lock of its own.
#pragma once

#include "editor/core/dragndrop/DragObserver.h"
#include "editor/core/selection/SelectedObject.h"
#include "editor/core/timeline/MixerObserver.h"
#include "editor/core/timeline/SnapGuides.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/timeline/TimelineScale.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/ScrollBarWidget.h"
#include "editor/core/widgets/SliderWidget.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/MixerAddObserver.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <vector>

namespace VtMediaLib {
template <class T> class Attribute;
class Clipping;
class Mixer;
class Source;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class CaptionEditorOpener;
class CaptionEditorPositioner;
class CaptionSettingsPresenter;
class CaptionTimelineEditor;
class DecoratedWidget;
class DelayedMixerObserver;
class DragObject;
class DragSource;
class EditorViewData;
class FileDragHandler;
class PlayheadTrackWidget;
class PlayheadController;
class PreviewControllerInterface;
class RegionSelectionController;
class SharedProjectViewState;
class TimelineDragNDropController;
class TimelineSnapper;
class TOCController;
class TOCEditorOpener;
class TOCEntryController;
class UpdateResponder;
template <typename T> class LimitedSharedValue;

class TimelineController : public ResizeEventHandler,
                           public MouseHandler<PlayheadTrackWidget>,
                           public MixerObserver,
                           public SliderListener,
                           public ScrollBarListener,
                           public VtMediaLib::Observer,
                           public VtMediaLib::MixerAddObserver,
                           public DragObserver,
                           public virtual TimelineControllerInterface {
public:
    using Flag = std::shared_ptr<SharedValue<bool>>;
    using MediaFilter = std::function<bool(MediaPtr const&)>;
    using MediaList = std::list<MediaPtr>;

    // Every pointer may be null where the window has no such part; the project may be empty too.
    TimelineController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                       std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData,
                       std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                       std::shared_ptr<ZuSelectedObjects> selection,
                       std::shared_ptr<EditorViewData const> viewData,
                       std::shared_ptr<LimitedSharedValue<double>> zoomValue,
                       std::shared_ptr<SharedProjectViewState> projectViewState, Flag markerRailOpen,
                       Flag effectsVisible, Flag captionEditorOpen, CaptionEditorPositioner* positioner,
                       std::shared_ptr<VtMediaLib::Attribute<bool> const> captionsEnabled, Flag captionFlag,
                       TimelineWidget* timelineWidget, PreviewControllerInterface* previewController,
                       DragController* dragController, AbstractWidgetFactory* widgetFactory,
                       Flag propertiesPanelVisible, Flag editAllKeyframes,
                       TOCEntryController* entryController, TOCEditorOpener* editorOpener,
                       CaptionEditorOpener* captionEditorOpener);
    ~TimelineController() override;
    TimelineController(TimelineController const&) = delete;
    TimelineController& operator=(TimelineController const&) = delete;

    // --- ResizeEventHandler: the timeline widget was resized; lays every area out ------------------------
    void resizeEvent(Widget* widget, Size const& newSize) override;

    // --- accessors ---------------------------------------------------------------------------------------
    TimelineWidget* timelineWidget() const override { return m_timelineWidget; }
    MediaWidget* mediaWidgetForMedia(MediaPtr const& media) const override;
    MixerController* mixerControllerForMedia(MediaPtr const& media) const override;
    MixerController* mixerController() const override;
    std::shared_ptr<ZuSelectedObjects> selectedObjects() const override { return m_selection; }
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData() const override { return m_playheadData; }
    std::shared_ptr<VtRenderLib::SharedPlayState> playState() const override { return m_playState; }
    DragController* dragController() const override { return m_dragController; }
    MediaController* mediaController() const override;
    // Null until configured.
    RegionSelectionController* regionController() const { return m_regionController.get(); }
    PlayheadController* playheadController() const { return m_playheadController.get(); }
    Rect globalMixerRect() const override;
    AbstractWidgetFactory* widgetFactory() const override { return m_widgetFactory; }
    std::shared_ptr<ZuMediaLib::ZuProject> project() const override { return m_project; }
    DragDestination* dragDestination() const override;
    std::shared_ptr<SharedValue<bool>> propertiesPanelVisible() const override {
        return m_propertiesPanelVisible;
    }
    // The mixer controller's widget that holds the track rows.
    Widget* trackRegionWidget() const;
    // The horizontal scroll bar; null until configured.
    HorizontalScrollBarWidget* horizontalScrollBar() const { return m_scrollBar; }
    // The shared playhead time; 0 without playhead data.
    virtual long long playheadTime() const;
    bool isMediaSelected(MediaPtr const& media) const;
    // The clips under the time that pass the filter (every clip with an empty filter).
    MediaList mediasAtTime(long long ticks, MediaFilter const& filter) const;
    // The horizontal scroll position, shared with the clip controller.
    std::shared_ptr<SharedValue<int>> scrollValue() const { return m_scrollValue; }
    bool isConfigured() const { return m_configured; }
    // Where the playhead is drawn: the playhead controller's handle position.
    double playheadX() const;

    // --- edits on the project ------------------------------------------------------------------------------
    bool executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> command) override;
    bool executeCommand(std::shared_ptr<VtMediaLib::Command> command) override;
    bool executeNullCommand() override;
    bool executeZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command) override;
    bool executeAndCombineZuCommand(std::shared_ptr<ZuMediaLib::ZuCommand> command) override;

    // --- passed on to the child controllers
    // -----------------------------------------------------------------
    void setIgnoreUpdates(bool ignore);
    void setIgnoreNewMediaWidgets(bool ignore);
    void updateSelectedRegionsOnTrack(TrackWidget* trackWidget) override;
    void addObscuringWidget(Widget* widget) override;
    void removeObscuringWidget(Widget* widget) override;
    void increaseTrackHeights();
    void decreaseTrackHeights();
    bool canIncreaseTrackHeights() const;
    bool canDecreaseTrackHeights() const;
    // The markers the rail shows; TOCEntryTimes::kNoEntry when there is none, or no rail.
    long long firstTOCEntryTime() const;
    long long lastTOCEntryTime() const;
    long long nextTOCEntryTime(long long time) const;
    long long previousTOCEntryTime(long long time) const;
    void setIsSnappingEnabled(bool enabled);
    bool isSnappingEnabled() const;
    void setIgnorePlayheadUpdates(bool ignore) override { m_ignorePlayheadUpdates = ignore; }
    void clearSelectedMedia();
    // Stops following the playhead; the window calls it while closing.
    void disconnectPlayhead();

    // --- widgets
    // ---------------------------------------------------------------------------------------------
    void updateMediaWidgets() override;
    void updateAllWidgets();
    void updateScrollBar() override { resizeTimelineScrollBar(); }

    // --- time scale
    // ------------------------------------------------------------------------------------------
    long long timeForGlobalPosition(double globalX) const override;
    long long timeForPosition(double x) const override;
    long long durationForLength(double pixels) const override;
    double positionForTime(long long ticks) const override;
    double globalPositionForTime(long long ticks) const override;
    double lengthForDuration(long long durationTicks, int minimumPixels) const override;
    double scrolledPositionForTime(long long ticks) const override;
    VtMediaLib::ProjectEditRate::EditRate editRate() const override;
    double lengthForTime(long long ticks) const;
    TimelineScale const& scale() const { return m_scale; }

    // --- zoom
    // ------------------------------------------------------------------------------------------------
    // Configures on the first call, sets the zoom and lays out the ruler and scroll bar.
    void initZoom(int zoom);
    virtual void zoomIn();
    virtual void zoomOut();
    // The whole timeline fits the width, with 100 pixels to spare; an empty timeline changes nothing.
    virtual void zoomToFit();
    void zoomToFit(long long endTicks);
    // The width at the timeline's right edge that a panel of the window stands over (the open
    // properties panel): zoom to fit fits the timeline into the part that stays visible.
    void setCoveredWidth(std::function<double()> coveredWidth) { m_coveredWidth = std::move(coveredWidth); }
    void zoom(double value);
    double zoomValue() const override { return 0.0; }
    // The timeline takes files through its widget's own handler and starts clip drags in the clip
    // controller: the controller itself has neither.
    FileDragHandler* fileDragHandler() const { return nullptr; }
    std::shared_ptr<DragObject> createDragObject(MediaWidget*, Point const&) const { return nullptr; }
    void zoomBy(double delta) override;
    void sliderValueChanged(SliderWidget* slider, double value) override;
    // The scale of the current zoom, and the zoom value of a scale.
    double calculatedZoomValue() const;
    static double calculatedZoomSliderValue(double pixelsPerTick);
    // The ruler's spacing in ticks for marks at least `minimumPixels` apart.
    long long findStepSize(int minimumPixels, int maximumPixels) const;

    // --- horizontal scrolling and playhead following
    // -----------------------------------------------------------
    int sliderPosition() const;
    int currentScrollValue() const { return sliderPosition(); }
    void setScrollBarPosition(int position);
    void scrollBy(int pixels) override;
    void scrollBarValueChanged(ScrollBarWidget* scrollBar, double value) override;
    void scroll(int position);
    VtMediaLib::Range<long long> visibleRange() const;
    void scrollToTime(long long ticks) override;
    void scrollToMakeTimeVisible(long long ticks) override;
    void scrollHorizontallyToShowMedia(MediaPtr const& media) override;
    void scrollVerticallyToShowMedia(MediaPtr const& media) override;
    void scrollVertically(double) override {}
    void autoscrollHorizontally(double amount) override;
    double leftAutoscrollMargin() const override;
    long long maxTimeForPlayhead() const override;
    long long effectiveEndOfTimeline() const;
    // The timeline's end, or the end of its markers when they reach further.
    long long endTimeOfProject() const;
    void resetHorizontalScrollBarMax();
    void showHideHorizontalScrollBar();
    void movePlayheadWidget();
    void movePlayheadWidgetAfterTimeChange();
    void scrollForMovingPlayhead();

    // --- layout and auxiliary views
    // ---------------------------------------------------------------------------
    void setWillResizeTimeline(bool willResize) override;
    bool willResizeTimeline() const { return m_willResizeTimeline; }
    void resizeMixers();
    void resizeTimelineScrollBar();
    Rect scrollBarGeometry() const;
    Point playBarBottom() const;
    int tocHeight() const;
    // The room the timeline needs to open the marker rail above the ruler without hiding a track row
    // that shows: the rail's height, and the rows' own marker strips as far as they would push rows
    // out of sight. Asked while the rail is closed.
    int roomForMarkerRail() const;
    int captionEditorHeight() const;
    int tocNextAnimationPosition() const;
    int captionEditorNextAnimationPosition() const;
    bool repositionTOC();
    bool repositionCaptionEditor();
    // The caption editor, when there is one, recomputes what each of its ranges shows.
    void updateCaptionVisualRanges();
    // Handed on to the caption editor (now and once it is made).
    void setCaptionSettingsPresenter(CaptionSettingsPresenter* presenter);
    // The marker rail and the caption strip; null until configured.
    TOCController* tocController() const { return m_tocController.get(); }
    CaptionTimelineEditor* captionEditor() const { return m_captionEditor.get(); }
    virtual void setTrackHeightsFromViewData(EditorViewData const& viewData);
    virtual void setViewDataTrackHeights(EditorViewData& viewData) const;

    // --- edit and selection operations
    // ------------------------------------------------------------------------
    void splitSelectedMediaAtPlayhead() override;
    void splitAllMediaAtPlayhead() override;
    virtual int numSplittableMediaAtPlayhead() const;
    virtual int numSplittableSelectedMediaAtPlayhead() const;
    bool splittableMediaAtPlayhead() const override { return numSplittableMediaAtPlayhead() > 0; }
    // The clips added, in the command's order. With combine the addition joins the previous undo step.
    std::shared_ptr<MediaList> addSourceAtTime(std::shared_ptr<VtMediaLib::Source const> source,
                                               long long ticks, long long stillLengthTicks, bool combine,
                                               int startTrackIndex, bool select);
    // Loads the sources the project lacks, pastes, selects the pasted clips; one undo step, or none
    // when it fails.
    void pasteClipping(std::shared_ptr<VtMediaLib::Clipping> clipping, bool moveToEnd);
    void deleteSelectedObjects(bool ripple);
    void selectAll();
    void selectAllAfterPlayhead();
    virtual bool selectablePrecedingMedia() const;
    virtual bool selectableSucceedingMedia() const;
    void adjustRegionSelection(long long from, long long to, long long step);
    virtual void selectRegionOnTrackRange(long long start, long long end,
                                          VtMediaLib::Range<int> const& tracks);
    void setAreNewTracksTentative(bool tentative);
    void removeEmptyTentativeTracks();

    // --- MouseHandler<PlayheadTrackWidget>: the ruler's events come here first
    // ------------------------------
    bool mousePressEvent(PlayheadTrackWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(PlayheadTrackWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(PlayheadTrackWidget* widget, MouseEvent* event) override;

    // --- snapping
    // -------------------------------------------------------------------------------------------
    long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time, long modifiers,
                                std::shared_ptr<ZuSelectedObjects> const& selection, bool ignorePlayhead,
                                Providers const& providers) override;
    long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                long long thresholdTicks, long modifiers,
                                std::shared_ptr<ZuSelectedObjects> const& selection, bool ignorePlayhead,
                                Providers const& providers) override;
    long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                long long thresholdTicks, long modifiers, SelectedObjectSet const& excluded,
                                bool ignorePlayhead, Providers const& providers) override;
    void hideGuides() override;
    SnapGuides& snapGuides() { return *m_guides; }

    // --- notifications
    // ----------------------------------------------------------------------------------------- The command
    // history: a changed end of the timeline resets the scroll bar's range.
    void observerUpdate() override;
    void onMixerAddMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                         std::shared_ptr<VtMediaLib::Track const> track, MediaPtr media) override;
    void onMixerAddTrack(std::shared_ptr<VtMediaLib::Mixer const>,
                         std::shared_ptr<VtMediaLib::Track const>) override {}
    void onMixerRemoveMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                            std::shared_ptr<VtMediaLib::Track const> track, MediaPtr media) override;
    void onMixerRemoveTrack(std::shared_ptr<VtMediaLib::Mixer const>,
                            std::shared_ptr<VtMediaLib::Track const>) override {}
    void trackHeightsChanged() override {}
    // The window's drag driver tells these; the destination is the drop controller's when it is ours.
    void dragStarted(std::shared_ptr<DragObject> object) override;
    void dragEnded(std::shared_ptr<DragObject> object, DragSource* source, bool dropped) override;
    void dragEntered(DragDestination* destination, DragSource* source,
                     std::shared_ptr<DragObject> object) override;
    void dragExited(DragDestination* destination, std::shared_ptr<DragObject> object) override;

    // --- empty operations of the window
    // ---------------------------------------------------------------------
    void playMovie() {}
    void stopMovie() {}
    void addAudioTrack() {}
    void addVideoTrack() {}
    void deleteTrack(std::shared_ptr<VtMediaLib::Track const> const&) {}
    void setShowTrackParameters(bool) {}
    void TOCStateChanged() {}
    // Not offered by this timeline: throws std::runtime_error.
    void addTrack(std::shared_ptr<VtMediaLib::Mixer const> const& mixer);

private:
    class GuideLayout;
    class ZoomTarget;

    void configure();
    void setUpMixers(std::shared_ptr<ZuSelectedObjects> const& selection, Flag const& markerRailOpen,
                     std::shared_ptr<EditorViewData const> const& viewData,
                     AbstractWidgetFactory* widgetFactory);
    void setUpHorizontalScrollBar(AbstractWidgetFactory* widgetFactory);
    void updateZoom(double pixelsPerTick, bool setValue);
    // The clip widgets laid out again (only those near the view when only the scale changed), then
    // what follows them.
    void layOutClipWidgets(bool onlyScaleChanged);
    void updateAllWidgets(bool onlyScaleChanged);
    void giveRulerSteps();
    void playheadChanged();
    void selectedObjectsChanged();
    // Redraws the widgets of the objects' clips, each once.
    void refreshWidgetsOf(std::vector<SelectedObject const*> const& objects);
    static void addMediaOf(SelectedObject const& object, std::vector<MediaPtr>& clips);
    void selectAllAfterTime(long long ticks);
    void splitListedMediaAtPlayhead(MediaList const& clips);
    double playheadXForTime() const;
    // The ruler's place in the timeline widget, the playhead handle's width and the ruler's left cap.
    Rect playheadTrackGeometry() const;
    // Places the marker rail or the caption editor and what lies under it; true when it stood there.
    bool repositionAuxView(Widget* view, int nextPosition);
    int playheadWidth() const;
    double rulerLeftCapWidth() const;
    double sideBarWidth() const;
    double headerWidth() const;
    long long timelineEndTime() const;

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<EditorViewData const> m_viewData;
    std::shared_ptr<VtMediaLib::Attribute<bool> const> m_captionsEnabled;
    Flag m_captionFlag;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<LimitedSharedValue<double>> m_zoomValue;
    std::shared_ptr<SharedProjectViewState> m_projectViewState;
    Flag m_markerRailOpen;
    Flag m_effectsVisible;
    Flag m_captionEditorOpen;
    Flag m_propertiesPanelVisible;
    std::function<double()> m_coveredWidth;
    Flag m_editAllKeyframes;
    std::shared_ptr<SharedValue<int>> m_scrollValue;
    AbstractWidgetFactory* m_widgetFactory;
    TimelineWidget* m_timelineWidget;
    PreviewControllerInterface* m_previewController;
    DragController* m_dragController;
    TOCEntryController* m_entryController;
    TOCEditorOpener* m_editorOpener;
    CaptionEditorPositioner* m_positioner;
    CaptionEditorOpener* m_captionEditorOpener;
    HorizontalScrollBarWidget* m_scrollBar = nullptr;
    // The mixer area, child of the timeline widget; null until configured.
    DecoratedWidget* m_mixerWidget = nullptr;
    std::unique_ptr<MediaController> m_mediaController;
    std::unique_ptr<TimelineDragNDropController> m_dropController;
    std::unique_ptr<MixerController> m_mixerController;
    std::unique_ptr<RegionSelectionController> m_regionController;
    std::unique_ptr<PlayheadController> m_playheadController;
    std::unique_ptr<TOCController> m_tocController;
    std::unique_ptr<CaptionTimelineEditor> m_captionEditor;
    CaptionSettingsPresenter* m_captionSettingsPresenter = nullptr;
    std::shared_ptr<DelayedMixerObserver> m_mixerNotifier;

    TimelineScale m_scale;
    std::shared_ptr<TimelineSnapper> m_snapper;
    std::unique_ptr<GuideLayout> m_guideLayout;
    std::unique_ptr<SnapGuides> m_guides;

    // The objects last seen selected, and the selection's revision then (none before the first look).
    // Their nodes come from a pool of the set's own: a select all of 10,000 clips makes them all anew,
    // which the program's heap, full of holes once a project has been worked on, does slowly.
    std::pmr::unsynchronized_pool_resource m_trackedNodes;
    std::pmr::set<SelectedObject, SelectedObjectLess> m_trackedSelection{&m_trackedNodes};
    std::optional<std::uint64_t> m_trackedRevision;
    // The room of the last change's lists, kept for the next.
    std::vector<SelectedObject const*> m_changedObjects;
    std::vector<MediaWidget*> m_widgetsToRefresh;
    bool m_willResizeTimeline = true;
    bool m_configured = false;
    bool m_regionDragFromPlayheadTrack = false;
    bool m_ignorePlayheadUpdates = false;
    double m_lastPlayheadX = 0.0;
    // The end of the timeline at the last command, to see whether the scroll bar's range must follow.
    long long m_lastEndTime = 0;

    // Last, so that they detach before what they observe is released.
    std::unique_ptr<UpdateResponder> m_playheadObserver;
    std::unique_ptr<UpdateResponder> m_selectionObserver;
    std::unique_ptr<UpdateResponder> m_markerRailOpenObserver;
    std::unique_ptr<UpdateResponder> m_captionEditorOpenObserver;
};

} // namespace VtEditor
