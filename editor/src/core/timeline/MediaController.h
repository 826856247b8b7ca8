// The controller of a timeline's clip widgets: one widget for every clip on a track of the project's
// unified mixer, made when the clip appears, moved, re-parented, resized and deleted as the model
// changes. It answers the clip widgets' questions, turns their clicks into selections, their handle
// drags into edge trims and frame extensions (each drag one undo step), and starts clip drags. The
// timeline controller makes one per project window and owns it; the widget tree owns the widgets.
// Main thread only.
//
// Edits go through the timeline controller only. Clips, tracks and mixers are passed as shared
// pointers to const model objects.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/dragndrop/DragObserver.h"
#include "editor/core/dragndrop/DragSource.h"
#include "editor/core/timeline/ClipWidgetScales.h"
#include "editor/core/timeline/MediaWidgetCreator.h"
#include "editor/core/timeline/UniversalEffectCounter.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/ScrollAreaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/Range.h"
#include "medialib/timeline/MixerAddObserver.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ZuMediaLib {
class ActionBin;
class EdgeTransitionBin;
class ZuProject;
} // namespace ZuMediaLib

namespace VtMediaLib {
class Command;
class Mixer;
class Source;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class CaptionEditorOpener;
class DelayedMixerObserver;
class MenuItem;
class MixerController;
class ModifyEndState;
class MouseEvent;
class PreviewControllerInterface;
class SharedProjectViewState;
class TimelineControllerInterface;
class TOCEntryController;
class TOCMarkerRailWidget;
class Timer;
class TrackWidget;
class TransitionController;
class UniversalEffectsController;
class Widget;
template <typename T> class SharedValue;

class MediaController : public MediaControllerInterface,
                        public ResizeEventHandler,
                        public ScrollAreaObserver,
                        public VtMediaLib::Observer,
                        public VtMediaLib::MixerAddObserver,
                        public UniversalEffectCounter,
                        public DragSource,
                        public DragObserver {
public:
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
    using MixerPtr = std::shared_ptr<VtMediaLib::Mixer const>;
    using WidgetMap = MediaWidgetCreator::WidgetMap;
    // Each clip's dragged edge, in ticks, where it was when the edge drag began.
    using AnchorMap = std::map<MediaPtr, long long>;

    // The action bins and the audio edge-transition bin are taken for the caller's convenience and not
    // kept: actions are looked up in the project when needed. The preview controller, the marker rail's
    // mouse handler, the marker entry controller and the caption editor opener may be null.
    MediaController(TimelineControllerInterface* timelineController, PreviewControllerInterface* preview,
                    std::shared_ptr<ZuMediaLib::ActionBin const> actions,
                    std::shared_ptr<ZuMediaLib::ActionBin const> audioActions,
                    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> videoEdgeTransitions,
                    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> audioEdgeTransitions,
                    std::shared_ptr<SharedProjectViewState> projectViewState,
                    std::shared_ptr<SharedValue<bool>> editAllKeyFrames,
                    std::shared_ptr<SharedValue<bool>> tocOpen,
                    std::shared_ptr<SharedValue<bool>> effectsAreVisible,
                    MouseHandler<TOCMarkerRailWidget>* tocMouseHandler, TOCEntryController* entryController,
                    CaptionEditorOpener* captionEditorOpener, std::shared_ptr<SharedValue<int>> scrollValue);
    ~MediaController() override;
    MediaController(MediaController const&) = delete;
    MediaController& operator=(MediaController const&) = delete;

    TimelineControllerInterface* timelineController() const { return m_timelineController; }

    // --- mouse: select, trim, extend a frame, start a drag -------------------------------------------
    bool mousePressEvent(MediaWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(MediaWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(MediaWidget* widget, MouseEvent* event) override;
    // One step of an edge drag; whether the edit goes on.
    bool modifyStartOfMedia(MediaWidget* widget, Point const& point, long modifiers, bool continuing);
    bool modifyEndOfMedia(MediaWidget* widget, Point const& point, long modifiers, bool continuing);
    // Hands the selected clips to the window's drag controller; nothing without one. A drag of a
    // transition clip alone is refused with std::runtime_error; the widget is back in its track then.
    virtual void startDrag(MediaWidget* widget, Point const& pressPoint);
    // The pressed clip first, then the other selected clips; null when nothing is selected. The
    // pressed widget is lifted into the track region so that it can float over every track.
    std::shared_ptr<DragObject> createMediaDragObject(MediaWidget* widget, Point const& pressPoint);
    // Puts the dragged widgets back into their tracks.
    void dragFinished();
    void dragFinished(std::shared_ptr<DragObject> const& object, bool dropped) override;
    // Clip and source drags close the effect drawers; the other notifications change nothing.
    void dragStarted(std::shared_ptr<DragObject> object) override;
    void dragEnded(std::shared_ptr<DragObject>, DragSource*, bool) override {}
    void dragEntered(DragDestination*, DragSource*, std::shared_ptr<DragObject>) override {}
    void dragExited(DragDestination*, std::shared_ptr<DragObject>) override {}

    // --- selection --------------------------------------------------------------------------------------
    bool isMediaSelected(MediaPtr const& media) override;
    bool isMediaIndirectlySelected(MediaPtr const& media) const override;
    // Whether an animation or an edge transition of the clip is selected.
    bool isMediaModifierSelected(MediaPtr const& media);
    void deselectAll() override;
    void selectMedia(MediaPtr const& media) override;
    bool isOnlyWidgetSelected(MediaWidget* widget) const override;
    // The selection change of a press on a clip widget.
    void updateMediaSelection(MediaWidget* widget, MouseEvent* event);
    // Selects the clip (alone when `clearFirst`) with the transition clips at its edges that qualify.
    void addToSelection(MediaPtr const& media, bool clearFirst);
    // Shift-click: every clip wholly inside the span from each selected clip to this one, on the tracks
    // between them.
    virtual void extendSelection(MediaPtr const& media);
    virtual void updateSelection(MediaPtr const& /*media*/) {}

    // --- the widgets ------------------------------------------------------------------------------------
    void widgetDeleted(MediaWidget* widget) override;
    // Creates missing widgets, then brings the existing ones up to date.
    void updateMediaWidgets();
    // The clip's widget, made on demand; null when its track shows no track widget.
    MediaWidget* mediaWidgetForMedia(MediaPtr const& media) override;
    // The clip's widget if it has one: a clip far from the view may have none yet.
    MediaWidget* existingMediaWidgetForMedia(MediaPtr const& media) const override;
    void updateVisibleMediaRect(MediaWidget* widget);
    // After a scroll: the widgets near what the timeline shows are laid out at the scale, and those
    // that came into view or left it are told so.
    void updateVisibleMediaRects();
    // Makes the next of the widgets a look left due, and tells them their part in view: what the
    // event loop's next turn does while any are due (see makeMissingWidgetsWithin).
    void makeWidgetsDue();
    bool widgetsDue() const { return !m_widgetsDue.empty(); }
    // After a zoom: every widget is laid out at once only when no track is shown (or too many scales
    // are in use); otherwise the next updateVisibleMediaRects, which the zoom ends with, lays out the
    // widgets whose place, at the new scale or at the one they stand at, is near what the timeline
    // shows then. The others keep their places far from the view until a scroll or a zoom brings
    // either place near it.
    void scaleChanged();
    // While held, the scrolls a zoom makes to keep the playhead in place (one, or a correction of a
    // pixel after it) leave the widgets near the view alone: the updateVisibleMediaRects the zoom
    // ends with lays them out once, where the view ends up. Gives whether they were held before.
    bool holdLooksNearView(bool hold) { return std::exchange(m_holdingLooksNearView, hold); }
    TrackWidget* trackWidgetForMedia(MediaPtr const& media) override;
    TrackWidget* trackWidgetForTrack(TrackPtr const& track) override;
    void updateMediaWidget(MediaWidget* widget) override;
    // updateMediaWidget for each widget, the playhead's place found once.
    void refreshMediaWidgets(std::vector<MediaWidget*> const& widgets);
    // Redraws the boxes the lanes draw for these clips (those without widgets); many go as whole lanes.
    void redrawLaneBoxesOf(std::vector<MediaPtr> const& clips);
    // Every widget brought up to date with its clip (see updateExistingWidget).
    void updateExistingWidgets();
    void addNewWidgetsToTrackWidgets();
    void setIgnoreNewMediaWidgets(bool ignore);
    void setTOCMouseHandler(MouseHandler<TOCMarkerRailWidget>* handler);

    // --- the effect drawers, kept by the effects controller of all clips ---------------------------------
    int drawerHeightForMedia(MediaPtr const& media) const override;
    bool shouldShowEffectDrawerForMedia(MediaPtr const& media) const override;
    bool isEffectDrawerOpen(MediaPtr const& media) const override;
    bool isEffectDrawerClosed(MediaPtr const& media) const;
    void toggleEffectDrawer(MediaPtr const& media) override;
    void setIsEffectDrawerOpenForMedia(MediaPtr const& media, bool open) override;
    void closeDrawers() override;
    // Collapses or shows the clip's drawer while the clip is dragged; the widget follows.
    void setAreEffectsHiddenForMedia(MediaPtr const& media, bool hidden);
    bool areEffectsHiddenForMedia(MediaPtr const& media) const;
    std::set<MediaPtr> mediasWithOpenEffectDrawer() const;
    UniversalEffectsController* universalEffectsController() const { return m_effects.get(); }
    TransitionController* transitionController() const { return m_transitions.get(); }

    // --- time and scale ---------------------------------------------------------------------------------
    // Each as the timeline controller answers it.
    long long timeForGlobalPosition(double globalX) const override;
    long long timeForPosition(double x) const override;
    long long durationForLength(double pixels) const override;
    double positionForTime(long long ticks) const override;
    double globalPositionForTime(long long ticks) const override;
    double lengthForDuration(long long durationTicks, int minimumPixels) const override;
    double scrolledPositionForTime(long long ticks) const override;
    VtMediaLib::ProjectEditRate::EditRate editRate() const override;
    long long playheadTime() const override;
    bool tocIsOpen() override;
    MultiCaptionController* multiCaptionController() const override { return m_multiCaptions.get(); }

    // --- notifications ----------------------------------------------------------------------------------
    // A clip widget changed size: its playhead fade.
    void resizeEvent(Widget* widget, Size const& size) override;
    void scrollAreaVerticalChanged(double value) override;
    // The playhead moved: the playhead fade of every widget.
    void observerUpdate() override;
    void onMixerAddMedia(MixerPtr mixer, TrackPtr track, MediaPtr media) override;
    void onMixerAddTrack(MixerPtr mixer, TrackPtr track) override;
    void onMixerRemoveMedia(MixerPtr mixer, TrackPtr track, MediaPtr media) override;
    void onMixerRemoveTrack(MixerPtr mixer, TrackPtr track) override;
    // Stops every notification from reaching this controller; the destructor does it too.
    void detachFromModel();

    // ==== Clip operations and the filter clipboard (kept in their own files) ==========================
    void deleteMedia(MediaPtr const& media, bool ripple) override;
    void splitMedia(MediaPtr const& media) override;
    void removeFilterFromMedia(EffectPtr const& effect, MediaPtr const& media) override;
    void removeAllFilters() override;
    void separateVideoAudio(MediaPtr const& media, MediaPtr const& joined) override;
    void toggleMediaProperties(MediaPtr const& media) override;
    bool isPropertiesVisible() const override;
    void applyAutoframe(MediaPtr const& media) override;
    void copyFilters(std::list<EffectPtr> const& effects) override;
    void pasteFilters() override;
    bool canPasteFilters(MediaPtr const& media) const override;
    bool canAddTOCEntryToMedia(MediaPtr const& media) override;
    void addTOCEntryToMedia(MediaPtr const& media) override;
    void modifyCaptions(MediaPtr const& media) override;
    void toggleClipSpeed(MediaPtr const& media) override;
    void updateMediaWidgetMenuBeforeOpening(MediaWidget* widget) override;
    // One undo step that splits the listed clips the time lies strictly inside of.
    void splitListedMediaAtTime(std::list<MediaPtr> const& clips, long long time);
    // Takes every action of both action bins off the selected clips, as one undo step.
    void removeAllActions();
    // Whether the clip has an action in the visual or the audio action bin.
    bool mediaHasActions(MediaPtr const& media) const;
    // Shows the properties panel and brings the playhead into the clip unless it is there already.
    virtual void showMediaProperties(MediaPtr const& media);
    bool hasCopiedFilters() const;
    bool canPasteFilters() const;
    virtual void pasteFilters(std::list<EffectPtr> const& effects);
    virtual bool selectedMediaAcceptFilters(std::list<EffectPtr> const& effects) const;

private:
    // The items a clip widget's menu got from this controller; null while absent.
    struct AdditionalContextualMenuSet {
        MenuItem* separator = nullptr;
        MenuItem* removeAllAnimations = nullptr;
        MenuItem* removeAllTransitions = nullptr;
    };

    // The filter clipboard: shared by every project window for the life of the process.
    static std::list<EffectPtr> s_copiedFilters;
    std::map<MediaWidget*, AdditionalContextualMenuSet> m_additionalMenus;
    // ==== end of the clip operations ===================================================================

private:
    class ScrollValueObserver;
    class CommandWatcher;

    // What updateExistingWidget did with a widget.
    enum class WidgetUpdate { Updated, LeftAsItWas, Deleted };

    void updateWidgetForMedia(MediaPtr const& media, TrackWidget* trackWidget);
    // A widget brought up to date with its clip: deleted with a clip that left the mixer, moved into
    // the track widget of the clip's track, placed at the clip's time. A widget being dragged, one
    // whose drawer is not closed and one not taking the model's updates are left as they are; a
    // widget with an open drawer is stood over its track again.
    WidgetUpdate updateExistingWidget(MediaWidget* widget, VtMediaLib::Mixer const& model,
                                      MixerController& mixer);
    // After clips came onto or left a track: only their widgets, the widgets an earlier update left
    // as they were, and those standing with an open drawer are brought up to date; every other widget
    // follows its own clip.
    void updateWidgetsOfChangedMedia(MediaPtr const& media);
    // Makes the widgets of the track's clips that stand near what the timeline shows (of all of them
    // while no track is shown).
    void addNewWidgetsToTrackWidget(TrackWidget* trackWidget, TrackPtr const& track);
    // The ticks of the clips that stand near what the timeline shows at the scale; none while no
    // track is shown.
    std::optional<VtMediaLib::Range<long long>> ticksNearView() const;
    // Makes a widget for each clip on a shown track that meets the ticks and has none, but for those
    // a later clip's widget stands over whole (see clipsNeedingWidgets). Past the most, the widgets
    // of clips the lanes can draw are due: made on the next turns of the event loop, their boxes
    // drawn by the lanes meanwhile.
    void makeMissingWidgetsWithin(VtMediaLib::Mixer const& model, MixerController& mixer,
                                  VtMediaLib::Range<long long> const& ticks,
                                  std::size_t most = static_cast<std::size_t>(-1));
    // Of one track's clips in time order, transitions left out, those that have no widget and need
    // one. A later clip's widget is drawn over an earlier one's: where a long timeline seen whole
    // puts several short clips at their least width in the same columns, only the last of them can
    // be seen or hit there, and the others get no widget until a zoom, a scroll or an edit uncovers
    // them. The widget over them must stand where its clip's times put it. Each clip comes with the
    // widget of the nearest later clip of the list that has one (null: none).
    struct WidgetDue {
        MediaPtr clip;
        MediaWidget* under = nullptr;
        bool laneCanDraw = false;
    };
    // One clip as its lane sees it, transitions left out: its times, the columns its widget takes at
    // the scale, whether it draws the plain box, and its source (whose file may go offline without an
    // edit: asked again at each look).
    struct LaneClip {
        MediaPtr clip;
        VtMediaLib::Range<long long> ticks;
        std::pair<long, long> columns;
        bool plainKind = true;
        std::shared_ptr<VtMediaLib::Source const> source;
        // The plain box of an online clip: what a lane can draw in the clip's place.
        bool laneCanDraw() const;
    };
    std::vector<WidgetDue> clipsNeedingWidgets(std::span<LaneClip const> clips,
                                               TrackWidget const& trackWidget) const;
    // Makes the widget of each clip due, in time order, each under the later clip's widget it
    // came with, so that later clips stay drawn over earlier ones however late a widget is made.
    void makeWidgets(std::vector<WidgetDue> const& due, TrackWidget* trackWidget);
    // The widget of the first clip after this one on its track, within the columns its widget
    // takes, that has a widget in the same track widget; null if none.
    MediaWidget* laterWidgetOver(MediaPtr const& clip, Widget const& trackWidget) const;
    // Where the clip's widget stands at the scale, in its track: its left and right edges as
    // placeWidget puts them, the widget's least width included.
    std::pair<double, double> spanAtScale(MediaPtr const& clip) const;
    std::pair<double, double> spanAtScale(VtMediaLib::Range<long long> const& ticks) const;
    // The whole columns [left, right) of that span, rounded to the pixel as a widget's frame is.
    std::pair<long, long> columnsAtScale(MediaPtr const& clip) const;
    // Whether the lane draws the clip's box itself (see TrackWidget::LaneBox): both it and the next
    // clip on its track draw the plain box, the next one's box begins inside its box, further right
    // than its left column or in it, and reaches at least as far, and neither widget stands elsewhere
    // than its clip's times put it. Only a clip shorter than a widget's least width can be one.
    bool laneDrawsClip(MediaPtr const& clip, MediaPtr const& next, TrackWidget const& trackWidget) const;
    // What that asks of one clip: its columns, whether it draws the plain box, and whether its widget
    // stands elsewhere than its times put it.
    struct LanePlace {
        long left;
        long right;
        bool plain;
        bool standsApart;
    };
    LanePlace lanePlace(MediaPtr const& clip, bool plain, TrackWidget const& trackWidget) const;
    LanePlace lanePlace(LaneClip const& clip, TrackWidget const& trackWidget) const;
    // Whether the clip's widget stands off its clip's times (dragged, or by an open drawer).
    bool standsApart(MediaPtr const& clip, TrackWidget const& trackWidget) const;
    static bool laneDraws(LanePlace const& clip, LanePlace const& next);
    // The first clip after this one on its track that begins inside its widget's least width past its
    // end, transitions left out; null if none.
    MediaPtr nextClipWithinReach(MediaPtr const& clip) const;
    // The clips of the track that meet the ticks, in time order, transitions left out: read from the
    // track's last walk when that covers them, else walked now, together with those near the view.
    // The list lasts until the next call.
    std::span<LaneClip const> laneClipsWithin(TrackPtr const& track,
                                              VtMediaLib::Range<long long> const& ticks) const;
    // The lane's boxes that meet the columns [left, right] of the track widget, in time order. The
    // visit must not edit the project.
    void forEachLaneBox(TrackWidget const& trackWidget, double left, double right,
                        std::function<void(TrackWidget::LaneBox const&)> const& visit) const;
    // The widget of the clip whose lane box is on top at the point, made now if it has none.
    MediaWidget* laneWidgetAt(TrackWidget* trackWidget, Point const& point);
    // Gives the track widget its lane's boxes, for as long as this controller lives.
    void giveLaneBoxes(TrackWidget* trackWidget);
    // Whether the widget follows its clip's times in the track widget: not dragged, not left as it
    // was by an update, no drawer open.
    bool followsItsClip(MediaWidget& widget, TrackWidget const& trackWidget) const;
    void makeMissingWidgetsNearView();
    // After a command that names the clips it changed, each still where the walks met it: keeps the
    // walks (the named clips' kinds read again) and answers true. False otherwise: the walks are then
    // to be made anew.
    bool walksHoldAfter(VtMediaLib::Command const& command);
    void updateWidgetMapsAfterDeletion(MediaWidget* widget);
    void placeWidget(MediaWidget* widget, MediaPtr const& media);
    // The scale the widgets are laid out at: pixels per tick.
    double pixelsPerTick() const;
    // The columns of the track widgets the timeline shows, in their own coordinates, as [left, right];
    // none when no track is shown.
    std::optional<std::pair<double, double>> shownTrackColumns(MixerController const& mixer) const;
    // Lays out every widget that stands, or belongs, near what the timeline shows and gives those that
    // belong there at the scale, in track and time order; none when no track is shown or too many
    // scales are in use (the caller lays out every widget then).
    std::optional<std::vector<MediaWidget*>> layOutNearView();
    // Tells the widgets near the view now and at the last look that their visible part may have
    // changed (those laid out again look themselves); gives all of them. A look at the same columns
    // and scale with no widget placed or gone since gives none.
    std::vector<MediaWidget*> updateVisibleRectsNearView();
    // A clip whose drawer is open stands above its track: bottom on the track's clip area.
    void repositionMediaWidgetWithOpenDrawer(MediaWidget* widget);
    // The playhead fade of one widget, from where it stands now.
    void updatePlayheadFade(MediaWidget* widget, double playheadX);
    // The playhead fade of every widget it may change for: those faded now, those whose clips lie
    // near the playhead at the scale or at a scale a widget still stands at, and those not standing
    // where their clips put them. Every other widget stands clear of the playhead and is not faded.
    void updatePlayheadFades(double playheadX);
    // The ticks of the clips whose place at that scale meets [left, right]: a clip shorter than a
    // widget's least width still stands that wide.
    static VtMediaLib::Range<long long> ticksStandingNear(double left, double right, double atScale);
    // Visits each widget that no visit before it has deleted.
    template <typename Visit>
    void forEachWidgetStillKnown(std::vector<MediaWidget*> const& widgets, Visit&& visit);
    // Each widget of a clip that meets the ticks; a visit may delete widgets, never clips.
    template <typename Visit>
    void forEachWidgetOfClipsWithin(VtMediaLib::Mixer const& model, VtMediaLib::Range<long long> const& ticks,
                                    Visit&& visit);
    // Each widget of a clip that meets [left, right] at that scale.
    template <typename Visit>
    void forEachWidgetStandingNear(VtMediaLib::Mixer const& model, double left, double right, double atScale,
                                   Visit&& visit);
    void scrollChanged();
    void selectEdgeTransition(MediaPtr const& media, bool startEdge);
    bool modifyEdge(MediaWidget* widget, Point const& point, long modifiers, bool continuing, bool startEdge);
    MixerController* mixerController() const;

    TimelineControllerInterface* m_timelineController;
    PreviewControllerInterface* m_preview;
    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> m_videoEdgeTransitions;
    TOCEntryController* m_entryController;
    CaptionEditorOpener* m_captionEditorOpener;
    Point m_pressPoint;
    bool m_modifyingStart = false;
    bool m_modifyingEnd = false;
    Point m_pressPointInParent;
    AnchorMap m_anchors;
    WidgetMap m_widgets;
    // The clip each widget of m_widgets was made for and is entered under.
    std::unordered_map<MediaWidget*, MediaPtr> m_clipOfWidget;
    // Counts the widgets let go of m_clipOfWidget: a walk that saw none go trusts what it collected.
    std::size_t m_widgetDeletions = 0;
    // The clips whose widgets an update after a clip change left as they were: the next one looks again.
    std::set<MediaPtr> m_widgetsLeftBehind;
    std::map<MediaWidget*, std::pair<Rect, bool>> m_visibleRects;
    // The widgets with the playhead fade on.
    std::unordered_set<MediaWidget*> m_playheadFaded;
    // The widgets that may stand elsewhere than their clips' times put them (dragged, left as they
    // were by an update, moved to another track as they stood): a playhead step looks at each.
    std::unordered_set<MediaWidget*> m_widgetsOffTheirPlace;
    ClipWidgetScales m_scales;
    // What the last look near the view saw: the columns, the scale and the widgets' revision.
    struct NearLook {
        double left = 0.0;
        double right = 0.0;
        double pixelsPerTick = 0.0;
        std::size_t revision = 0;
        std::vector<MediaWidget*> near;
    };
    // Whether a look near the view now would see what the last one saw.
    bool nearViewUnchanged() const;
    std::optional<NearLook> m_lastNearLook;
    // The last walk of each track: the clips that meet its ticks at its scale. It holds while the
    // project has had no write since (the project lock counts them) and was not being written then.
    // The layout after a zoom or a scroll walks the clips near the view, and the paint after it reads
    // them here rather than walking thousands of clips again. Emptied after each command, so that it
    // holds no clip an edit took away.
    struct LaneWalk {
        std::uint64_t writes = 0;
        double pixelsPerTick = 0.0;
        VtMediaLib::Range<long long> ticks;
        std::vector<LaneClip> clips;
    };
    mutable std::unordered_map<VtMediaLib::Track const*, LaneWalk> m_laneWalks;
    // The clips near the view whose widgets the last look left for the next turns of the event loop
    // (their lanes draw their boxes meanwhile), and the timer of those turns. Never dereferenced: a
    // clip is looked up by its address only, and every look and command starts the set anew.
    std::unordered_set<VtMediaLib::Media const*> m_widgetsDue;
    std::unique_ptr<Timer> m_dueTimer;
    // The widgets that look laid out from their clips' times, sorted by address.
    std::vector<MediaWidget*> m_placedInLastLook;
    std::shared_ptr<SharedValue<bool>> m_tocOpen;
    MouseHandler<TOCMarkerRailWidget>* m_tocMouseHandler;
    std::unique_ptr<ModifyEndState> m_edgeState;
    std::shared_ptr<SharedValue<int>> m_scrollValue;
    std::unique_ptr<ScrollValueObserver> m_scrollObserver;
    std::unique_ptr<CommandWatcher> m_commandWatcher;
    std::weak_ptr<ZuMediaLib::ZuProject> m_watchedProject;
    bool m_ignoreNewWidgets = false;
    bool m_holdingLooksNearView = false;
    std::shared_ptr<DelayedMixerObserver> m_mixerNotifier;
    std::unique_ptr<TransitionController> m_transitions;
    std::unique_ptr<UniversalEffectsController> m_effects;
    std::unique_ptr<MultiCaptionController> m_multiCaptions;
    // Held by the lane box sources given to track widgets, which may outlive this controller.
    std::shared_ptr<MediaController*> m_self = std::make_shared<MediaController*>(this);
};

} // namespace VtEditor
