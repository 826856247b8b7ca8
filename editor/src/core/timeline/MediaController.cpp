#include "editor/core/timeline/MediaController.h"

#include "actionlib/Action.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Timer.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/dragndrop/SourceDragObject.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewControllerInterface.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipWatchedEntries.h"
#include "editor/core/timeline/DelayedMixerObserver.h"
#include "editor/core/timeline/ExtendFrameModifyStates.h"
#include "editor/core/timeline/MediaWidgetCreator.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/MultiCaptionController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/timeline/TransitionController.h"
#include "editor/core/timeline/TrimmingModifyStates.h"
#include "editor/core/timeline/UniversalEffectsController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TrackWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace VtEditor {

namespace {

constexpr int kPrimaryButton = 1;
constexpr long kOption = 8;
// The clip controller's thumbnail fade bits: the playhead over the thumbnail, a start trim.
constexpr int kPlayheadFade = 2;
constexpr int kStartTrimFade = 4;
// The widgets laid out after a zoom or a scroll reach this far past each side of what the timeline
// shows: every widget that can be drawn or hit there stands where its clip puts it. Every change of
// what is shown (a scroll, a zoom, a resize) lays out what it brings into view before anything is drawn.
constexpr double kNearMarginPixels = 64.0;
// A widget reaches this far past its clip's times on either side at most (its padding): the clips
// met by the playhead's x widened by it have every widget that may stand over the playhead.
constexpr double kFadeMarginPixels = 16.0;
// With widgets standing at more earlier scales than this, a zoom lays out every widget again.
constexpr std::size_t kMostEarlierScales = 8;
// A zoom or a scroll makes at most this many clip widgets before the timeline is drawn again: the
// lanes draw the boxes of the others, whose widgets follow as many at a time on the next turns of
// the event loop (a zoom onto a long timeline of short clips uncovers hundreds at once).
constexpr std::size_t kWidgetsPerLook = 64;

// Whether the clip is a transition (drawn by its neighbours' widgets, none of its own), found in one
// dispatch rather than a cast for each kind.
class ClipKindFinder : public NullConstMediaDispatcher {
public:
    using NullConstMediaDispatcher::dispatchMedia;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) override { transition = true; }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override { transition = true; }
    bool transition = false;
};

ClipKindFinder kindOf(MediaWidget::MediaPtr const& media) {
    ClipKindFinder finder;
    media->receiveDispatcher(&finder);
    return finder;
}

bool isTransition(MediaWidget::MediaPtr const& media) {
    return kindOf(media).transition;
}

// Whether a lane can draw a clip's box in its place: the plain box of a clip whose file is there.
bool laneCanDrawBox(bool plainKind, std::shared_ptr<VtMediaLib::Source const> const& source) {
    return plainKind && (!source || source->isOnline());
}

// What a lane asks of each of the thousands of clips it may draw, in one dispatch: whether the clip
// is a transition, and whether the lane can draw it in its place: the plain box of an online clip. A
// clip whose file is missing draws the offline pattern, which its lane does not: it keeps its widget.
class LaneKindFinder : public VtMediaLib::SourceForMediaDispatcher {
public:
    using SourceForMediaDispatcher::dispatchMedia;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) override {
        met(std::move(media), &transition, true);
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) override {
        met(std::move(media), &transition, true);
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override {
        met(std::move(media), &plain, false);
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) override {
        met(std::move(media), &plain, false);
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override {
        met(std::move(media), &plain, false);
    }
    bool laneCanDraw() const { return laneCanDrawBox(plain, source()); }
    bool transition = false;
    bool plain = true;

private:
    // Notes what the kind says and finds the clip's source as for any clip.
    template <class Clip> void met(std::shared_ptr<Clip const> media, bool* flag, bool value) {
        *flag = value;
        SourceForMediaDispatcher::dispatchMedia(std::move(media));
    }
};

LaneKindFinder laneKindOf(MediaWidget::MediaPtr const& media) {
    LaneKindFinder finder;
    media->receiveDispatcher(&finder);
    return finder;
}

bool laneCanDraw(MediaWidget::MediaPtr const& media) {
    return laneKindOf(media).laneCanDraw();
}

} // namespace

class MediaController::ScrollValueObserver : public VtMediaLib::Observer {
public:
    explicit ScrollValueObserver(MediaController& owner) : m_owner(owner) {}
    void observerUpdate() override { m_owner.scrollChanged(); }

private:
    MediaController& m_owner;
};

// An edit, an undo or a redo may bring clips near the view without adding them to a track (a trim
// that lengthens a clip into it): each ends with a look for clips there without a widget, unless the
// edit names the clips it changed and each still lies where the walks met it (a parameter's change).
class MediaController::CommandWatcher : public VtMediaLib::CommandObserver {
public:
    explicit CommandWatcher(MediaController& owner) : m_owner(owner) {}
    void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override {
        m_command = std::move(command);
    }
    void postCommandNotify() override {
        std::shared_ptr<VtMediaLib::Command> const command = std::exchange(m_command, nullptr);
        if (command && m_owner.walksHoldAfter(*command))
            return;
        m_owner.m_laneWalks.clear();
        // Every widget still due is made now: the command may have ended a clip waiting for one.
        m_owner.m_widgetsDue.clear();
        m_owner.makeMissingWidgetsNearView();
    }

private:
    MediaController& m_owner;
    // The command being run; none for an undo or a redo.
    std::shared_ptr<VtMediaLib::Command> m_command;
};

MediaController::MediaController(
    TimelineControllerInterface* timelineController, PreviewControllerInterface* preview,
    std::shared_ptr<ZuMediaLib::ActionBin const> /*actions*/,
    std::shared_ptr<ZuMediaLib::ActionBin const> /*audioActions*/,
    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> videoEdgeTransitions,
    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> /*audioEdgeTransitions*/,
    std::shared_ptr<SharedProjectViewState> projectViewState,
    std::shared_ptr<SharedValue<bool>> editAllKeyFrames, std::shared_ptr<SharedValue<bool>> tocOpen,
    std::shared_ptr<SharedValue<bool>> effectsAreVisible, MouseHandler<TOCMarkerRailWidget>* tocMouseHandler,
    TOCEntryController* entryController, CaptionEditorOpener* captionEditorOpener,
    std::shared_ptr<SharedValue<int>> scrollValue)
    : m_timelineController(timelineController), m_preview(preview),
      m_videoEdgeTransitions(std::move(videoEdgeTransitions)), m_entryController(entryController),
      m_captionEditorOpener(captionEditorOpener), m_tocOpen(std::move(tocOpen)),
      m_tocMouseHandler(tocMouseHandler), m_scrollValue(std::move(scrollValue)),
      m_scrollObserver(std::make_unique<ScrollValueObserver>(*this)),
      m_transitions(std::make_unique<TransitionController>(this, timelineController, m_videoEdgeTransitions,
                                                           std::move(projectViewState))),
      m_multiCaptions(std::make_unique<MultiCaptionController>(timelineController)) {
    if (m_scrollValue)
        m_scrollValue->attach(m_scrollObserver.get());
    if (auto const playhead = m_timelineController->playheadData())
        playhead->attach(this);
    // The mixer's add and remove notifications, delivered after the command that caused them.
    if (auto const project = m_timelineController->project()) {
        if (auto const mixer = Veltrano::unifiedMixer(project)) {
            m_mixerNotifier = DelayedMixerObserver::observerForMixer(mixer);
            m_mixerNotifier->attachAddObserver(this);
        }
        // After this controller's own mixer listener: a removed clip's widget is gone when the
        // effects controller hears of the removal.
        m_effects = std::make_unique<UniversalEffectsController>(
            project, this, m_timelineController, std::move(effectsAreVisible),
            m_timelineController->propertiesPanelVisible(), std::move(editAllKeyFrames));
        m_commandWatcher = std::make_unique<CommandWatcher>(*this);
        project->attachCommandObserver(m_commandWatcher.get());
        m_watchedProject = project;
    }
    if (DragController* const drags = m_timelineController->dragController())
        drags->addObserver(this);
}

MediaController::~MediaController() {
    if (DragController* const drags = m_timelineController->dragController())
        drags->removeObserver(this);
    detachFromModel();
}

void MediaController::detachFromModel() {
    // A window closed while its project lives on: nothing of the model, the playhead or the widgets
    // may reach this controller any more. The drawers and transitions go first, while the widgets
    // they hold on to are still known to be alive.
    m_dueTimer.reset();
    m_widgetsDue.clear();
    m_effects.reset();
    for (auto const& [media, widget] : m_widgets)
        widget->setTransitionController(nullptr);
    m_transitions.reset();
    for (auto const& [media, widget] : m_widgets) {
        widget->removeResizeEventHandler(this);
        widget->setMediaController(nullptr);
        m_scales.forget(widget);
    }
    m_widgets.clear();
    m_clipOfWidget.clear();
    m_widgetsLeftBehind.clear();
    m_visibleRects.clear();
    m_playheadFaded.clear();
    m_widgetsOffTheirPlace.clear();
    m_scales = ClipWidgetScales();
    m_lastNearLook.reset();
    if (m_mixerNotifier) {
        m_mixerNotifier->detachAddObserver(this);
        m_mixerNotifier.reset();
    }
    if (auto const project = m_watchedProject.lock(); project && m_commandWatcher)
        project->detachCommandObserver(m_commandWatcher.get());
    m_watchedProject.reset();
    if (auto const playhead = m_timelineController->playheadData())
        playhead->detach(this);
    if (m_scrollValue)
        m_scrollValue->detach(m_scrollObserver.get());
    m_scrollValue.reset();
    m_edgeState.reset();
}

// --- time and scale ---------------------------------------------------------------------------------------

double MediaController::lengthForDuration(long long durationTicks, int minimumPixels) const {
    return m_timelineController->lengthForDuration(durationTicks, minimumPixels);
}

long long MediaController::durationForLength(double pixels) const {
    return m_timelineController->durationForLength(pixels);
}

long long MediaController::timeForGlobalPosition(double globalX) const {
    return m_timelineController->timeForGlobalPosition(globalX);
}

long long MediaController::timeForPosition(double x) const {
    return m_timelineController->timeForPosition(x);
}

double MediaController::positionForTime(long long ticks) const {
    return m_timelineController->positionForTime(ticks);
}

double MediaController::globalPositionForTime(long long ticks) const {
    return m_timelineController->globalPositionForTime(ticks);
}

double MediaController::scrolledPositionForTime(long long ticks) const {
    return m_timelineController->scrolledPositionForTime(ticks);
}

VtMediaLib::ProjectEditRate::EditRate MediaController::editRate() const {
    return m_timelineController->editRate();
}

long long MediaController::playheadTime() const {
    auto const playhead = m_timelineController->playheadData();
    return playhead ? playhead->playheadTime() : 0;
}

bool MediaController::tocIsOpen() {
    return m_tocOpen && m_tocOpen->value;
}

MixerController* MediaController::mixerController() const {
    return m_timelineController->mixerController();
}

// --- the widgets -------------------------------------------------------------------------------------------

TrackWidget* MediaController::trackWidgetForTrack(TrackPtr const& track) {
    MixerController* const mixer = mixerController();
    return mixer && track ? mixer->trackWidget(track) : nullptr;
}

TrackWidget* MediaController::trackWidgetForMedia(MediaPtr const& media) {
    auto const found = m_widgets.find(media);
    if (found != m_widgets.end()) {
        if (Widget* const up = found->second->parent(); up && up->asTrackWidget())
            return up->asTrackWidget();
    }
    return media ? trackWidgetForTrack(media->parentTrack().lock()) : nullptr;
}

void MediaController::placeWidget(MediaWidget* widget, MediaPtr const& media) {
    auto const range = media->trackRange();
    widget->setPositionAndLength(lengthForDuration(range.start(), 0), lengthForDuration(range.duration(), 2));
    m_scales.placed(widget, pixelsPerTick());
    m_widgetsOffTheirPlace.erase(widget);
    if (TrackWidget const* const trackWidget = widget->parent() ? widget->parent()->asTrackWidget() : nullptr)
        widget->setDrawnByLane(laneDrawsClip(media, nextClipWithinReach(media), *trackWidget));
}

double MediaController::pixelsPerTick() const {
    return lengthForDuration(1, 0);
}

void MediaController::updateWidgetForMedia(MediaPtr const& media, TrackWidget* trackWidget) {
    if (m_ignoreNewWidgets || m_widgets.count(media))
        return;
    auto const editRate =
        std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(m_timelineController->project());
    MediaWidgetCreator creator(media, editRate, m_timelineController->widgetFactory(), this, trackWidget,
                               m_widgets, false, true);
    try {
        media->receiveDispatcher(&creator);
    } catch (std::exception const& error) {
        // A clip kind the timeline cannot show (a group): it stays without a widget.
        VtLog::warn("No widget for a clip on the timeline: ", error.what());
        // A widget the creator entered before the failure stays known as this clip's.
        if (auto const made = m_widgets.find(media); made != m_widgets.end())
            m_clipOfWidget[made->second] = media;
        return;
    }
    MediaWidget* const widget = creator.createdWidget();
    if (!widget)
        return;
    m_widgets[media] = widget;
    m_clipOfWidget[widget] = media;
    widget->setTransitionController(m_transitions.get());
    widget->addResizeEventHandler(this);
    widget->setTOCMouseHandler(m_tocMouseHandler);
    placeWidget(widget, media);
    widget->show();
    widget->updateTransitionWidgets();
    if (m_effects)
        m_effects->updateEffectWidgetsForMedia(media);
}

MediaWidget* MediaController::existingMediaWidgetForMedia(MediaPtr const& media) const {
    auto const found = media ? m_widgets.find(media) : m_widgets.end();
    return found == m_widgets.end() ? nullptr : found->second;
}

MediaWidget* MediaController::mediaWidgetForMedia(MediaPtr const& media) {
    if (!media)
        return nullptr;
    if (MediaWidget* const made = existingMediaWidgetForMedia(media))
        return made;
    MixerController* const mixer = mixerController();
    if (auto const track = media->parentTrack().lock(); track && mixer) {
        TrackWidget* trackWidget = mixer->trackWidget(track);
        if (!trackWidget) {
            mixer->observerUpdate();
            trackWidget = mixer->trackWidget(track);
        }
        if (trackWidget) {
            updateWidgetForMedia(media, trackWidget);
            // Made out of turn: drawn under the later clips' widgets it may stand under.
            MediaWidget* const made = existingMediaWidgetForMedia(media);
            if (MediaWidget* const later = made ? laterWidgetOver(media, *trackWidget) : nullptr)
                made->stackUnder(*later);
        }
    }
    return existingMediaWidgetForMedia(media);
}

void MediaController::addNewWidgetsToTrackWidget(TrackWidget* trackWidget, TrackPtr const& track) {
    if (!trackWidget) {
        VtLog::warn("Error:  non track widget!");
        return;
    }
    if (m_ignoreNewWidgets)
        return;
    giveLaneBoxes(trackWidget);
    auto const clips = track->allMedias();
    // Every clip gets its watched entries now, under one write lock, also those whose widgets are
    // made later as they come into view.
    ClipWatchedEntries::Clips widgetless;
    for (MediaPtr const& clip : clips)
        if (!m_widgets.count(clip))
            widgetless.push_back(clip);
    ClipWatchedEntries::addMissing(widgetless);
    // Only the clips near what the timeline shows get widgets; the others get theirs when a scroll,
    // a zoom, a resize or an edit brings them near it. While no track is shown, every clip gets one.
    std::optional<VtMediaLib::Range<long long>> const near = ticksNearView();
    if (!near) {
        for (MediaPtr const& clip : widgetless)
            updateWidgetForMedia(clip, trackWidget);
        return;
    }
    makeWidgets(clipsNeedingWidgets(laneClipsWithin(track, *near), *trackWidget), trackWidget);
}

std::pair<double, double> MediaController::spanAtScale(MediaPtr const& clip) const {
    return spanAtScale(clip->trackRange());
}

std::pair<double, double> MediaController::spanAtScale(VtMediaLib::Range<long long> const& ticks) const {
    double const x = lengthForDuration(ticks.start(), 0);
    return {x, x + std::max<double>(MediaWidget::minimumWidth, lengthForDuration(ticks.duration(), 2))};
}

std::pair<long, long> MediaController::columnsAtScale(MediaPtr const& clip) const {
    auto const [left, right] = spanAtScale(clip);
    return {std::lround(left), std::lround(right)};
}

bool MediaController::followsItsClip(MediaWidget& widget, TrackWidget const& trackWidget) const {
    return widget.parent() == &trackWidget && !widget.isBeingDragged() && widget.receivesUpdates() &&
           isEffectDrawerClosed(widget.media());
}

MediaController::LanePlace MediaController::lanePlace(MediaPtr const& clip, bool plain,
                                                      TrackWidget const& trackWidget) const {
    auto const [left, right] = columnsAtScale(clip);
    return LanePlace{left, right, plain, standsApart(clip, trackWidget)};
}

MediaController::LanePlace MediaController::lanePlace(LaneClip const& clip,
                                                      TrackWidget const& trackWidget) const {
    return LanePlace{clip.columns.first, clip.columns.second, clip.laneCanDraw(),
                     standsApart(clip.clip, trackWidget)};
}

bool MediaController::standsApart(MediaPtr const& clip, TrackWidget const& trackWidget) const {
    MediaWidget* const widget = existingMediaWidgetForMedia(clip);
    return widget && !followsItsClip(*widget, trackWidget);
}

bool MediaController::LaneClip::laneCanDraw() const {
    return laneCanDrawBox(plainKind, source);
}

std::span<MediaController::LaneClip const>
MediaController::laneClipsWithin(TrackPtr const& track, VtMediaLib::Range<long long> const& ticks) const {
    if (!track || ticks.duration() <= 0)
        return {};
    VtMediaLib::ReadWriteMutex const& lock = track->mutex();
    double const scale = pixelsPerTick();
    LaneWalk& walk = m_laneWalks[track.get()];
    bool const holds = !lock.writeHeld() && walk.writes == lock.writeHolds() && walk.pixelsPerTick == scale &&
                       walk.ticks.start() <= ticks.start() && ticks.end() <= walk.ticks.end();
    if (!holds) {
        // Walked for the clips near the view as well: the paint after a layout asks for some of them.
        VtMediaLib::Range<long long> covered = ticks;
        if (auto const near = ticksNearView()) {
            long long const start = std::min(ticks.start(), near->start());
            covered = VtMediaLib::Range<long long>(start, std::max(ticks.end(), near->end()) - start);
        }
        // A walk made while the project is being written may not hold once the write is done.
        walk.writes = lock.writeHeld() ? ~lock.writeHolds() : lock.writeHolds();
        walk.pixelsPerTick = scale;
        walk.ticks = covered;
        walk.clips.clear();
        track->forEachMediaIntersectingRange(covered, [&](MediaPtr const& clip,
                                                          VtMediaLib::Range<long long> const& range) {
            LaneKindFinder const kind = laneKindOf(clip);
            if (kind.transition)
                return;
            auto const [left, right] = spanAtScale(range);
            walk.clips.push_back(
                LaneClip{clip, range, {std::lround(left), std::lround(right)}, kind.plain, kind.source()});
        });
    }
    // The clips of a track never overlap, and a walk meets none of no length: in time order their
    // ends rise with their starts, and those meeting the ticks follow each other.
    auto const& clips = walk.clips;
    auto const first = std::partition_point(
        clips.begin(), clips.end(), [&](LaneClip const& clip) { return clip.ticks.end() <= ticks.start(); });
    auto const last = std::partition_point(
        first, clips.end(), [&](LaneClip const& clip) { return clip.ticks.start() < ticks.end(); });
    return std::span<LaneClip const>(first, last);
}

bool MediaController::laneDraws(LanePlace const& clip, LanePlace const& next) {
    return clip.plain && next.plain && !clip.standsApart && !next.standsApart && next.left >= clip.left &&
           next.left < clip.right && next.right >= clip.right;
}

bool MediaController::laneDrawsClip(MediaPtr const& clip, MediaPtr const& next,
                                    TrackWidget const& trackWidget) const {
    return next && laneDraws(lanePlace(clip, laneCanDraw(clip), trackWidget),
                             lanePlace(next, laneCanDraw(next), trackWidget));
}

MediaController::MediaPtr MediaController::nextClipWithinReach(MediaPtr const& clip) const {
    auto const track = clip ? clip->parentTrack().lock() : TrackPtr();
    if (!track || !(pixelsPerTick() > 0.0))
        return nullptr;
    auto const range = clip->trackRange();
    long long const reach = static_cast<long long>(std::ceil(spanAtScale(clip).second / pixelsPerTick()));
    if (reach <= range.end())
        return nullptr;
    // The track keeps its clips by start: the first one from the clip's end on, looked up rather
    // than met among all that its reach covers, which at a far zoom are dozens.
    VtMediaLib::Range<long long> const within(range.end(), reach - range.end());
    for (auto later = track->lower_bound(range.end()), end = track->mediaEnd(); later != end; ++later) {
        MediaPtr const& candidate = later->second;
        if (candidate == clip || isTransition(candidate))
            continue;
        auto const laterRange = candidate->trackRange();
        if (laterRange.start() >= within.end())
            break;
        if (laterRange.intersects(within))
            return candidate;
    }
    return nullptr;
}

void MediaController::forEachLaneBox(TrackWidget const& trackWidget, double left, double right,
                                     std::function<void(TrackWidget::LaneBox const&)> const& visit) const {
    auto const& track = trackWidget.track();
    double const scale = pixelsPerTick();
    if (!track || !(scale > 0.0) || right < left)
        return;
    // The clip after the last one met says whether the lane draws that one. Whether a widget stands
    // apart is asked now: a drag or an open drawer changes it without an edit.
    std::span<LaneClip const> const clips =
        laneClipsWithin(track, ticksStandingNear(left, right + MediaWidget::minimumWidth, scale));
    // The columns asked for, whole: a box meets them when it takes one of them.
    double const firstColumn = std::floor(left);
    double const lastColumn = std::floor(right);
    // A clip whose widget is due is drawn as its box until the widget is made.
    std::optional<LanePlace> next;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        LaneClip const& clip = clips[i];
        if (static_cast<double>(clip.columns.second) <= firstColumn ||
            static_cast<double>(clip.columns.first) > lastColumn) {
            next.reset();
            continue;
        }
        LanePlace const place = next ? *next : lanePlace(clip, trackWidget);
        next.reset();
        if (i + 1 < clips.size())
            next = lanePlace(clips[i + 1], trackWidget);
        bool const due = place.plain && !place.standsApart && m_widgetsDue.contains(clip.clip.get());
        if (!due && !(next && laneDraws(place, *next)))
            continue;
        visit(TrackWidget::LaneBox{clip.clip, place.left, place.right});
    }
}

MediaWidget* MediaController::laneWidgetAt(TrackWidget* trackWidget, Point const& point) {
    double const top = trackWidget->mediaYPositionInTrack();
    if (point.y() < top || point.y() >= top + trackWidget->mediaHeight())
        return nullptr;
    double const column = std::floor(point.x());
    MediaPtr onTop;
    forEachLaneBox(*trackWidget, column, column, [&](TrackWidget::LaneBox const& box) {
        if (box.left <= column && column < box.right)
            onTop = box.clip;
    });
    if (!onTop)
        return nullptr;
    if (!existingMediaWidgetForMedia(onTop))
        makeWidgets({WidgetDue{onTop, laterWidgetOver(onTop, *trackWidget)}}, trackWidget);
    return existingMediaWidgetForMedia(onTop);
}

void MediaController::giveLaneBoxes(TrackWidget* trackWidget) {
    if (trackWidget->hasLaneBoxSource())
        return;
    std::weak_ptr<MediaController*> const self = m_self;
    TrackWidget::LaneBoxSource source;
    source.within = [self, trackWidget](double left, double right, TrackWidget::LaneBoxVisit const& visit) {
        if (auto const controller = self.lock())
            (*controller)->forEachLaneBox(*trackWidget, left, right, visit);
    };
    source.selected = [self](MediaPtr const& clip) {
        auto const controller = self.lock();
        return controller && (*controller)->isMediaIndirectlySelected(clip);
    };
    source.widgetAt = [self, trackWidget](Point const& point) -> MediaWidget* {
        auto const controller = self.lock();
        return controller ? (*controller)->laneWidgetAt(trackWidget, point) : nullptr;
    };
    trackWidget->setLaneBoxSource(std::move(source));
}

void MediaController::redrawLaneBoxesOf(std::vector<MediaPtr> const& clips) {
    // Past this many boxes in one lane the whole lane is redrawn: Qt's dirty region of thousands of
    // small rectangles costs more than the lane's one paint.
    constexpr std::size_t kMostBoxes = 32;
    std::map<TrackWidget*, std::vector<Rect>> boxes;
    for (MediaPtr const& clip : clips) {
        TrackWidget* const trackWidget = clip ? trackWidgetForTrack(clip->parentTrack().lock()) : nullptr;
        if (!trackWidget)
            continue;
        auto const [left, right] = columnsAtScale(clip);
        boxes[trackWidget].emplace_back(static_cast<double>(left), trackWidget->mediaYPositionInTrack(),
                                        static_cast<double>(right - left), trackWidget->mediaHeight());
    }
    for (auto const& [trackWidget, rects] : boxes) {
        if (rects.size() > kMostBoxes) {
            trackWidget->update();
            continue;
        }
        for (Rect const& rect : rects)
            trackWidget->update(rect);
    }
}

std::vector<MediaController::WidgetDue>
MediaController::clipsNeedingWidgets(std::span<LaneClip const> clips, TrackWidget const& trackWidget) const {
    std::vector<WidgetDue> due;
    // The clip whose widget stands, or is about to stand, over the left edge of the clip after the
    // one looked at, its columns as far as that widget reaches, and whether it hides what lies under
    // it whole: found out only for a clip in its left column.
    struct Over {
        LaneClip const* clip;
        MediaWidget* widget;
        std::optional<bool> hides;
    };
    std::optional<Over> over;
    auto const hides = [&](Over& candidate) {
        if (!candidate.hides)
            candidate.hides = candidate.clip->plainKind &&
                              (!candidate.widget || followsItsClip(*candidate.widget, trackWidget));
        return *candidate.hides;
    };
    MediaWidget* laterWidget = nullptr;
    LaneClip const* next = nullptr;
    // The lane's view of the clip after the one looked at, once the rule asked for it: each clip is
    // asked of as the later one by the clip before it.
    std::optional<LanePlace> nextPlace;
    for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) {
        std::optional<LanePlace> place;
        auto const lookedAt = [&] {
            std::pair<long, long> const& columns = clip->columns;
            if (MediaWidget* const widget = existingMediaWidgetForMedia(clip->clip)) {
                over = Over{&*clip, widget, std::nullopt};
                laterWidget = widget;
                return;
            }
            // Its lane draws it: it needs no widget until a press there or a zoom makes it wider.
            if (next) {
                if (!nextPlace)
                    nextPlace = lanePlace(*next, trackWidget);
                place = lanePlace(*clip, trackWidget);
                if (laneDraws(*place, *nextPlace))
                    return;
            }
            // The same left column and no further right: hidden whole under that widget, which then
            // stands over this clip's left edge too.
            if (over && over->clip->columns.first == columns.first &&
                columns.second <= over->clip->columns.second && hides(*over) && clip->plainKind)
                return;
            due.push_back(WidgetDue{clip->clip, laterWidget, clip->laneCanDraw()});
            over = Over{&*clip, nullptr, std::nullopt};
        };
        lookedAt();
        next = &*clip;
        nextPlace = place;
    }
    std::reverse(due.begin(), due.end());
    return due;
}

void MediaController::makeWidgets(std::vector<WidgetDue> const& due, TrackWidget* trackWidget) {
    for (WidgetDue const& next : due) {
        updateWidgetForMedia(next.clip, trackWidget);
        MediaWidget* const made = existingMediaWidgetForMedia(next.clip);
        if (made && next.under && Widget::isLiveWidget(next.under))
            made->stackUnder(*next.under);
    }
}

MediaWidget* MediaController::laterWidgetOver(MediaPtr const& clip, Widget const& trackWidget) const {
    auto const track = clip->parentTrack().lock();
    if (!track)
        return nullptr;
    auto const range = clip->trackRange();
    long long const reach = durationForLength(spanAtScale(clip).second);
    if (reach <= range.end())
        return nullptr;
    MediaWidget* found = nullptr;
    track->forEachMediaIntersectingRange(VtMediaLib::Range<long long>(range.end(), reach - range.end()),
                                         [&](MediaPtr const& later, VtMediaLib::Range<long long> const&) {
                                             if (found || later == clip)
                                                 return;
                                             MediaWidget* const widget = existingMediaWidgetForMedia(later);
                                             if (widget && widget->parent() == &trackWidget)
                                                 found = widget;
                                         });
    return found;
}

std::optional<VtMediaLib::Range<long long>> MediaController::ticksNearView() const {
    MixerController* const mixer = mixerController();
    double const scale = pixelsPerTick();
    if (!mixer || !mixer->mixer() || !(scale > 0.0))
        return std::nullopt;
    auto const columns = shownTrackColumns(*mixer);
    if (!columns)
        return std::nullopt;
    return ticksStandingNear(columns->first - kNearMarginPixels, columns->second + kNearMarginPixels, scale);
}

void MediaController::makeMissingWidgetsWithin(VtMediaLib::Mixer const& model, MixerController& mixer,
                                               VtMediaLib::Range<long long> const& ticks, std::size_t most) {
    if (m_ignoreNewWidgets)
        return;
    m_widgetsDue.clear();
    for (int i = 0; i < model.numTracks(); ++i) {
        TrackPtr const track = model.trackAtIndex(static_cast<unsigned>(i));
        // By its index, which the model gave: looking the track up again would walk the mixer's
        // tracks once for each of them.
        TrackWidget* const trackWidget = mixer.trackWidget(i);
        if (!trackWidget)
            continue;
        giveLaneBoxes(trackWidget);
        // Found before any is made: making a widget may write.
        std::vector<WidgetDue> due = clipsNeedingWidgets(laneClipsWithin(track, ticks), *trackWidget);
        // Past the most, the earliest clips whose boxes the lane can draw wait: each is then made
        // under the widget of the clip after it, made now or before, as a later clip stands over an
        // earlier one.
        std::size_t waiting = due.size() - std::min(due.size(), most);
        std::vector<WidgetDue> now;
        now.reserve(due.size() - waiting);
        for (WidgetDue& clip : due) {
            if (waiting > 0 && clip.laneCanDraw) {
                --waiting;
                m_widgetsDue.insert(clip.clip.get());
            } else {
                now.push_back(std::move(clip));
            }
        }
        most -= std::min(most, now.size());
        makeWidgets(now, trackWidget);
    }
    if (m_widgetsDue.empty())
        return;
    if (!m_dueTimer)
        m_dueTimer.reset(EditorObjectFactory::instance()->createTimer(
            0.0, [this](Timer*) { makeWidgetsDue(); }, nullptr));
    if (!m_dueTimer->isRunning())
        m_dueTimer->start();
}

void MediaController::makeWidgetsDue() {
    if (m_dueTimer)
        m_dueTimer->stop();
    if (m_widgetsDue.empty())
        return;
    // The next look near the view makes the next of them and tells them their part in view.
    m_lastNearLook.reset();
    updateVisibleRectsNearView();
}

bool MediaController::walksHoldAfter(VtMediaLib::Command const& command) {
    VtMediaLib::ChangedMediasTeller::MediaList changed;
    if (!VtMediaLib::ChangedMediasTeller::addChangedMediasOf(command, changed) || changed.empty())
        return false;
    MixerController* const mixer = mixerController();
    if (!mixer || !mixer->mixer())
        return false;
    // Each clip lies where its own track's walk met it, or outside every walk: no clip came near the
    // view or left it, and no widget is due anew.
    std::unordered_set<VtMediaLib::Media const*> named;
    for (auto const& clip : changed) {
        TrackPtr const track = clip ? clip->parentTrack().lock() : nullptr;
        if (!track)
            return false;
        VtMediaLib::Range<long long> const ticks = clip->trackRange();
        for (auto const& [walked, walk] : m_laneWalks) {
            auto const met = std::find_if(walk.clips.begin(), walk.clips.end(),
                                          [&](LaneClip const& each) { return each.clip == clip; });
            bool const own = walked == track.get();
            if (met != walk.clips.end() ? !own || met->ticks != ticks : own && ticks.intersects(walk.ticks))
                return false;
        }
        named.insert(clip.get());
    }
    // The walks of the mixer's tracks hold past this command's write, with the named clips' kinds
    // read again; any other walk is made anew when next asked for.
    std::unordered_map<VtMediaLib::Track const*, LaneWalk> kept;
    VtMediaLib::Mixer const& model = *mixer->mixer();
    for (int i = 0; i < model.numTracks(); ++i) {
        TrackPtr const track = model.trackAtIndex(static_cast<unsigned>(i));
        auto const walk = m_laneWalks.find(track.get());
        if (walk == m_laneWalks.end())
            continue;
        for (LaneClip& each : walk->second.clips)
            if (named.count(each.clip.get())) {
                LaneKindFinder const kind = laneKindOf(each.clip);
                if (kind.transition)
                    return false;
                each.plainKind = kind.plain;
                each.source = kind.source();
            }
        VtMediaLib::ReadWriteMutex const& lock = track->mutex();
        walk->second.writes = lock.writeHeld() ? ~lock.writeHolds() : lock.writeHolds();
        kept.insert(m_laneWalks.extract(walk));
    }
    m_laneWalks = std::move(kept);
    return true;
}

void MediaController::makeMissingWidgetsNearView() {
    MixerController* const mixer = mixerController();
    if (!mixer || !mixer->mixer())
        return;
    if (auto const near = ticksNearView())
        makeMissingWidgetsWithin(*mixer->mixer(), *mixer, *near);
}

void MediaController::addNewWidgetsToTrackWidgets() {
    MixerController* const mixer = mixerController();
    if (!mixer || !mixer->mixer())
        return;
    auto const model = mixer->mixer();
    for (int i = 0; i < model->numTracks(); ++i) {
        auto const track = model->trackAtIndex(static_cast<unsigned>(i));
        addNewWidgetsToTrackWidget(mixer->trackWidget(i), track);
    }
}

MediaController::WidgetUpdate MediaController::updateExistingWidget(MediaWidget* widget,
                                                                    VtMediaLib::Mixer const& model,
                                                                    MixerController& mixer) {
    MediaPtr const media = widget->media();
    // A widget left as it is counts as laid out: it is laid out again when it takes updates again.
    // A widget that stands apart from its clip's times shows itself, wherever it stands.
    if (widget->isBeingDragged() || !isEffectDrawerClosed(media)) {
        widget->setDrawnByLane(false);
        if (isEffectDrawerOpen(media))
            repositionMediaWidgetWithOpenDrawer(widget);
        m_scales.placed(widget, pixelsPerTick());
        m_widgetsOffTheirPlace.insert(widget);
        return WidgetUpdate::LeftAsItWas;
    }
    if (!widget->receivesUpdates()) {
        widget->setDrawnByLane(false);
        m_scales.placed(widget, pixelsPerTick());
        m_widgetsOffTheirPlace.insert(widget);
        return WidgetUpdate::LeftAsItWas;
    }
    auto const track = media ? media->parentTrack().lock() : TrackPtr();
    int const index = track ? model.indexForTrack(track) : -1;
    if (index < 0) {
        updateWidgetMapsAfterDeletion(widget);
        widget->removeResizeEventHandler(this);
        Widget::deleteWidget(widget);
        return WidgetUpdate::Deleted;
    }
    TrackWidget* const parentTrack = widget->parent() ? widget->parent()->asTrackWidget() : nullptr;
    // The track found at that index is the clip's own.
    if (!parentTrack || parentTrack->track() != track) {
        if (TrackWidget* const target = mixer.trackWidget(track)) {
            Rect const geometry = widget->geometry();
            widget->setDrawnByLane(false);
            widget->moveToParent(target);
            widget->setGeometry(geometry);
            widget->show();
        }
        // Where it stood before, in its new track: its clip's times place it at the next update.
        m_widgetsOffTheirPlace.insert(widget);
        return WidgetUpdate::Updated;
    }
    auto const range = media->trackRange();
    // A widget its lane now draws is put away before it moves: moved while shown, it would be laid
    // out and drawn where it goes only to be hidden, which a zoom out to the whole length does to
    // hundreds of them.
    bool const drawnByLane = laneDrawsClip(media, nextClipWithinReach(media), *parentTrack);
    if (drawnByLane)
        widget->setDrawnByLane(true);
    // The mixer controller's scale is the timeline controller's.
    // The widget is its clip's, in that track's widget.
    widget->setPositionAndLength(lengthForDuration(range.start(), 0),
                                 lengthForDuration(range.duration(), parentTrack->mediaYPositionInTrack()),
                                 *parentTrack);
    m_scales.placed(widget, pixelsPerTick());
    m_widgetsOffTheirPlace.erase(widget);
    if (!drawnByLane)
        widget->setDrawnByLane(false);
    return WidgetUpdate::Updated;
}

void MediaController::updateExistingWidgets() {
    MixerController* const mixer = mixerController();
    if (!mixer || !mixer->mixer())
        return;
    auto const model = mixer->mixer();
    m_widgetsLeftBehind.clear();
    std::set<MediaWidget*> handled;
    for (auto entry = m_widgets.begin(); entry != m_widgets.end();) {
        MediaPtr const clip = entry->first;
        MediaWidget* const widget = entry->second;
        ++entry;
        if (handled.count(widget)) {
            if (isEffectDrawerOpen(widget->media()))
                repositionMediaWidgetWithOpenDrawer(widget);
            continue;
        }
        handled.insert(widget);
        WidgetUpdate const done = updateExistingWidget(widget, *model, *mixer);
        // A deletion may take other entries with it: the walk starts again, past the widgets done.
        if (done == WidgetUpdate::Deleted)
            entry = m_widgets.begin();
        else if (done == WidgetUpdate::LeftAsItWas)
            m_widgetsLeftBehind.insert(clip);
    }
    // Widgets the walk moved into the view without resizing them are told at the next look too.
    if (auto const near = layOutNearView())
        m_scales.addNearWidgets(*near);
}

void MediaController::updateWidgetsOfChangedMedia(MediaPtr const& media) {
    MixerController* const mixer = mixerController();
    if (!mixer || !mixer->mixer())
        return;
    auto const model = mixer->mixer();
    // By clip, not by widget: a deletion may take other widgets with it.
    std::set<MediaPtr> due = std::move(m_widgetsLeftBehind);
    m_widgetsLeftBehind.clear();
    due.insert(media);
    for (MediaPtr const& open : mediasWithOpenEffectDrawer())
        due.insert(open);
    for (MediaPtr const& clip : due) {
        auto const found = m_widgets.find(clip);
        if (found == m_widgets.end())
            continue;
        if (updateExistingWidget(found->second, *model, *mixer) == WidgetUpdate::LeftAsItWas)
            m_widgetsLeftBehind.insert(clip);
    }
}

void MediaController::updateMediaWidgets() {
    addNewWidgetsToTrackWidgets();
    updateExistingWidgets();
}

void MediaController::setIgnoreNewMediaWidgets(bool ignore) {
    m_ignoreNewWidgets = ignore;
    if (!ignore)
        updateMediaWidgets();
}

void MediaController::setTOCMouseHandler(MouseHandler<TOCMarkerRailWidget>* handler) {
    m_tocMouseHandler = handler;
    for (auto const& [media, widget] : m_widgets)
        widget->setTOCMouseHandler(handler);
}

void MediaController::widgetDeleted(MediaWidget* widget) {
    updateWidgetMapsAfterDeletion(widget);
    if (m_transitions)
        m_transitions->updateWidgetMapsAfterDeletion(widget);
}

void MediaController::updateWidgetMapsAfterDeletion(MediaWidget* widget) {
    // Told once by whoever deletes the widget and again by its destructor: the second time finds
    // nothing.
    auto const clip = m_clipOfWidget.find(widget);
    if (clip != m_clipOfWidget.end()) {
        ++m_widgetDeletions;
        auto const entry = m_widgets.find(clip->second);
        if (entry != m_widgets.end() && entry->second == widget)
            m_widgets.erase(entry);
        m_widgetsLeftBehind.erase(clip->second);
        m_clipOfWidget.erase(clip);
    }
    m_visibleRects.erase(widget);
    m_playheadFaded.erase(widget);
    m_widgetsOffTheirPlace.erase(widget);
    m_scales.forget(widget);
}

void MediaController::updatePlayheadFade(MediaWidget* widget, double playheadX) {
    Rect const geometry = widget->geometry();
    Rect const thumbnail = widget->thumbnailRect();
    Rect const name = widget->nameRect();
    double const textRight = std::max(thumbnail.x() + thumbnail.width(), name.x() + name.width());
    bool const over = geometry.x() + thumbnail.x() <= playheadX && playheadX < geometry.x() + textRight &&
                      playheadX <= geometry.x() + geometry.width();
    if (over) {
        widget->enableThumbnailFadeFlag(kPlayheadFade);
        m_playheadFaded.insert(widget);
    } else {
        widget->disableThumbnailFadeFlag(kPlayheadFade);
        m_playheadFaded.erase(widget);
    }
}

VtMediaLib::Range<long long> MediaController::ticksStandingNear(double left, double right, double atScale) {
    auto const from =
        static_cast<long long>(std::floor(std::max(0.0, (left - MediaWidget::minimumWidth) / atScale))) - 1;
    auto const to = static_cast<long long>(std::ceil(std::max(0.0, right / atScale))) + 1;
    return VtMediaLib::Range<long long>(std::max(0LL, from), to - std::max(0LL, from));
}

template <typename Visit>
void MediaController::forEachWidgetStillKnown(std::vector<MediaWidget*> const& widgets, Visit&& visit) {
    std::size_t const deletionsBefore = m_widgetDeletions;
    for (MediaWidget* widget : widgets) {
        // One deleted by an earlier visit is passed over.
        if (m_widgetDeletions != deletionsBefore && !m_clipOfWidget.count(widget))
            continue;
        visit(widget);
    }
}

template <typename Visit>
void MediaController::forEachWidgetOfClipsWithin(VtMediaLib::Mixer const& model,
                                                 VtMediaLib::Range<long long> const& ticks, Visit&& visit) {
    std::vector<MediaWidget*> widgets;
    for (int i = 0; i < model.numTracks(); ++i) {
        // The widgets first, the visits after: a visit may delete widgets, never clips. Transitions
        // have no widgets of their own: the lane's clips are all that may have one.
        widgets.clear();
        for (LaneClip const& clip : laneClipsWithin(model.trackAtIndex(static_cast<unsigned>(i)), ticks)) {
            auto const found = m_widgets.find(clip.clip);
            if (found != m_widgets.end())
                widgets.push_back(found->second);
        }
        forEachWidgetStillKnown(widgets, visit);
    }
}

template <typename Visit>
void MediaController::forEachWidgetStandingNear(VtMediaLib::Mixer const& model, double left, double right,
                                                double atScale, Visit&& visit) {
    forEachWidgetOfClipsWithin(model, ticksStandingNear(left, right, atScale), visit);
}

void MediaController::updatePlayheadFades(double playheadX) {
    // The fade needs the playhead over the thumbnail or the name, which lie inside the widget: only a
    // widget reaching over the playhead's x can be faded.
    std::vector<MediaWidget*> due(m_playheadFaded.begin(), m_playheadFaded.end());
    due.insert(due.end(), m_widgetsOffTheirPlace.begin(), m_widgetsOffTheirPlace.end());
    for (MediaPtr const& media : mediasWithOpenEffectDrawer())
        if (auto const found = m_widgets.find(media); found != m_widgets.end())
            due.push_back(found->second);
    MixerController* const mixer = mixerController();
    double const scale = pixelsPerTick();
    if (mixer && mixer->mixer() && scale > 0.0) {
        auto const collect = [&due](MediaWidget* widget) { due.push_back(widget); };
        // Widgets far from the view may still stand where an earlier scale put them.
        std::vector<double> scales = m_scales.otherScales(scale);
        scales.push_back(scale);
        for (double const atScale : scales)
            forEachWidgetStandingNear(*mixer->mixer(), playheadX - kFadeMarginPixels,
                                      playheadX + kFadeMarginPixels, atScale, collect);
    } else {
        for (auto const& [media, widget] : m_widgets)
            due.push_back(widget);
    }
    // A widget may come more than once: its fade is worked out from where it stands each time.
    for (MediaWidget* widget : due)
        updatePlayheadFade(widget, playheadX);
}

void MediaController::updateMediaWidget(MediaWidget* widget) {
    if (!widget)
        return;
    widget->update();
    if (m_timelineController->playheadData())
        updatePlayheadFade(widget, lengthForDuration(playheadTime(), 0));
}

void MediaController::refreshMediaWidgets(std::vector<MediaWidget*> const& widgets) {
    for (MediaWidget* widget : widgets)
        if (widget)
            widget->update();
    // Every widget's fade as a playhead step would leave it, the playhead's place found once.
    if (m_timelineController->playheadData())
        updatePlayheadFades(lengthForDuration(playheadTime(), 0));
}

void MediaController::observerUpdate() {
    updatePlayheadFades(lengthForDuration(playheadTime(), 0));
}

void MediaController::resizeEvent(Widget* widget, Size const&) {
    if (MediaWidget* const clipWidget = widget->asMediaWidget()) {
        if (m_timelineController->playheadData())
            updatePlayheadFade(clipWidget, lengthForDuration(playheadTime(), 0));
        return;
    }
    for (MediaPtr const& media : mediasWithOpenEffectDrawer()) {
        auto const found = m_widgets.find(media);
        TrackWidget* const track = trackWidgetForMedia(media);
        if (found == m_widgets.end() || !track)
            continue;
        Rect g = found->second->geometry();
        g.moveTo(g.x(), track->geometry().bottom() - 2 - g.height());
        found->second->setGeometry(g);
    }
}

void MediaController::updateVisibleMediaRect(MediaWidget* widget) {
    Rect const visible = widget->visibleRect();
    auto& [stored, seen] = m_visibleRects[widget];
    if (stored.x() != visible.x() || stored.y() != visible.y() || stored.width() != visible.width() ||
        stored.height() != visible.height()) {
        stored = visible;
        if (visible.height() != 0)
            widget->visibleRectChanged();
    }
    seen = true;
}

void MediaController::updateVisibleMediaRects() {
    updateVisibleRectsNearView();
}

std::vector<MediaWidget*> MediaController::updateVisibleRectsNearView() {
    std::vector<MediaWidget*> changed;
    if (m_holdingLooksNearView || nearViewUnchanged())
        return changed;
    std::size_t placed = 0;
    if (auto near = layOutNearView()) {
        // A widget near the view at the last look and not now has just left it.
        std::vector<MediaWidget*> nearNow = ClipWidgetScales::sortedWidgets(*near);
        for (MediaWidget* widget : m_scales.nearWidgets())
            if (!ClipWidgetScales::holds(nearNow, widget))
                changed.push_back(widget);
        for (MediaWidget* widget : *near)
            if (!ClipWidgetScales::holds(m_placedInLastLook, widget))
                changed.push_back(widget);
        // Those just laid out have looked at their part in view already; they come last.
        placed = m_placedInLastLook.size();
        changed.insert(changed.end(), m_placedInLastLook.begin(), m_placedInLastLook.end());
        m_scales.setNearWidgets(std::move(nearNow));
    } else {
        changed.reserve(m_widgets.size());
        for (auto const& [media, widget] : m_widgets)
            changed.push_back(widget);
    }
    for (std::size_t i = 0; i + placed < changed.size(); ++i)
        changed[i]->visibleRectChanged();
    for (auto entry = m_visibleRects.begin(); entry != m_visibleRects.end();) {
        if (entry->second.second)
            ++entry;
        else
            entry = m_visibleRects.erase(entry);
    }
    return changed;
}

void MediaController::scaleChanged() {
    MixerController* const mixer = mixerController();
    if (!mixer || !mixer->mixer())
        return;
    if (!shownTrackColumns(*mixer)) {
        updateExistingWidgets();
        return;
    }
    // The walk after an edit stands these over their tracks whatever their clips' places.
    for (MediaPtr const& media : mediasWithOpenEffectDrawer()) {
        auto const found = m_widgets.find(media);
        if (found != m_widgets.end())
            updateExistingWidget(found->second, *mixer->mixer(), *mixer);
    }
}

std::optional<std::pair<double, double>>
MediaController::shownTrackColumns(MixerController const& mixer) const {
    // The track widgets stand one under another across the same columns: any shown one tells.
    auto const model = mixer.mixer();
    for (int i = 0; i < model->numTracks(); ++i) {
        TrackWidget* const track = mixer.trackWidget(i);
        if (!track)
            continue;
        Rect const shown = track->visibleRect();
        if (shown.width() > 0)
            return std::make_pair(shown.left(), shown.right());
    }
    return std::nullopt;
}

bool MediaController::nearViewUnchanged() const {
    MixerController* const mixer = mixerController();
    if (!m_lastNearLook || m_lastNearLook->revision != m_scales.revision() || !mixer || !mixer->mixer() ||
        m_lastNearLook->pixelsPerTick != pixelsPerTick())
        return false;
    auto const columns = shownTrackColumns(*mixer);
    return columns && columns->first - kNearMarginPixels == m_lastNearLook->left &&
           columns->second + kNearMarginPixels == m_lastNearLook->right;
}

std::optional<std::vector<MediaWidget*>> MediaController::layOutNearView() {
    if (nearViewUnchanged())
        return m_lastNearLook->near;
    MixerController* const mixer = mixerController();
    if (!mixer || !mixer->mixer())
        return std::vector<MediaWidget*>();
    double const scale = pixelsPerTick();
    auto const columns = shownTrackColumns(*mixer);
    std::vector<double> const earlierScales = m_scales.otherScales(scale);
    if (!columns || !(scale > 0.0)) {
        m_lastNearLook.reset();
        return std::nullopt;
    }
    auto const model = mixer->mixer();
    // Each earlier scale costs a look of its own: past a few, the widgets standing at the scales
    // fewest widgets stand at are laid out at this one (found by the scale each holds, without
    // laying out the many others).
    if (earlierScales.size() > kMostEarlierScales) {
        std::vector<double> const dropped = m_scales.scarcestOtherScales(scale, kMostEarlierScales);
        std::vector<MediaWidget*> due;
        for (auto const& [media, widget] : m_widgets)
            if (std::find(dropped.begin(), dropped.end(), widget->layoutScale()) != dropped.end())
                due.push_back(widget);
        due = ClipWidgetScales::sortedWidgets(std::move(due));
        forEachWidgetStillKnown(due,
                                [&](MediaWidget* widget) { updateExistingWidget(widget, *model, *mixer); });
        // A widget moved to another track stands at its scale until the next update: look again
        // only with fewer scales left.
        if (m_scales.otherScales(scale).size() < earlierScales.size())
            return layOutNearView();
    }
    double const left = columns->first - kNearMarginPixels;
    double const right = columns->second + kNearMarginPixels;
    auto const ticksNear = [&](double atScale) { return ticksStandingNear(left, right, atScale); };
    auto const forEachWidgetWithin = [&](VtMediaLib::Range<long long> const& ticks, auto&& visit) {
        forEachWidgetOfClipsWithin(*model, ticks, visit);
    };
    // Widgets still standing where an earlier scale put them, near the view, go where they belong.
    // Those whose clips meet the ticks near the view at this scale are laid out by the look below
    // anyway (they do not stand at this scale): only the ticks outside those are searched here.
    VtMediaLib::Range<long long> const ticksNow = ticksNear(scale);
    for (double const earlier : earlierScales) {
        VtMediaLib::Range<long long> const ticks = ticksNear(earlier);
        auto const layOutEarlier = [&](MediaWidget* widget) {
            if (m_scales.isPlacedAt(widget, earlier))
                updateExistingWidget(widget, *model, *mixer);
        };
        long long const beforeEnd = std::min(ticks.end(), ticksNow.start());
        if (beforeEnd > ticks.start())
            forEachWidgetWithin(VtMediaLib::Range<long long>(ticks.start(), beforeEnd - ticks.start()),
                                layOutEarlier);
        long long const afterStart = std::max(ticks.start(), ticksNow.end());
        if (ticks.end() > afterStart)
            forEachWidgetWithin(VtMediaLib::Range<long long>(afterStart, ticks.end() - afterStart),
                                layOutEarlier);
    }
    // Clips that come near the view without a widget get one, placed where their times put them.
    makeMissingWidgetsWithin(*model, *mixer, ticksNow, kWidgetsPerLook);
    std::vector<MediaWidget*> near;
    m_placedInLastLook.clear();
    forEachWidgetWithin(ticksNow, [&](MediaWidget* widget) {
        if (!m_scales.isPlacedAt(widget, scale)) {
            WidgetUpdate const done = updateExistingWidget(widget, *model, *mixer);
            if (done == WidgetUpdate::Deleted)
                return;
            // Placed from its clip's times: it has looked at its part in view itself.
            if (done == WidgetUpdate::Updated && m_scales.isPlacedAt(widget, scale))
                m_placedInLastLook.push_back(widget);
        }
        near.push_back(widget);
    });
    m_placedInLastLook = ClipWidgetScales::sortedWidgets(std::move(m_placedInLastLook));
    m_lastNearLook = NearLook{left, right, scale, m_scales.revision(), near};
    return near;
}

void MediaController::scrollChanged() {
    for (MediaPtr const& media : mediasWithOpenEffectDrawer())
        if (MediaWidget* const widget = mediaWidgetForMedia(media))
            repositionMediaWidgetWithOpenDrawer(widget);
    // A highlight follows the visible part of its clip: only those whose part changed move.
    for (MediaWidget* widget : updateVisibleRectsNearView())
        widget->updateHighlights();
}

void MediaController::scrollAreaVerticalChanged(double) {
    scrollChanged();
}

void MediaController::onMixerAddMedia(MixerPtr, TrackPtr, MediaPtr media) {
    updateWidgetsOfChangedMedia(media);
    closeDrawers();
}

void MediaController::onMixerAddTrack(MixerPtr, TrackPtr) {
    updateExistingWidgets();
}

void MediaController::onMixerRemoveMedia(MixerPtr, TrackPtr, MediaPtr media) {
    updateWidgetsOfChangedMedia(media);
}

void MediaController::onMixerRemoveTrack(MixerPtr, TrackPtr) {
    updateExistingWidgets();
}

// --- the effect drawer
// ---------------------------------------------------------------------------------------

int MediaController::drawerHeightForMedia(MediaPtr const& media) const {
    return m_effects ? m_effects->drawerHeightForMedia(media) : 0;
}

bool MediaController::shouldShowEffectDrawerForMedia(MediaPtr const& media) const {
    return m_effects && m_effects->shouldShowEffectDrawerForMedia(media);
}

bool MediaController::isEffectDrawerOpen(MediaPtr const& media) const {
    return m_effects && m_effects->isEffectDrawerOpen(media);
}

bool MediaController::isEffectDrawerClosed(MediaPtr const& media) const {
    return !m_effects || m_effects->isEffectDrawerClosed(media);
}

void MediaController::toggleEffectDrawer(MediaPtr const& media) {
    if (m_effects)
        m_effects->toggleEffectDrawer(media);
}

void MediaController::setIsEffectDrawerOpenForMedia(MediaPtr const& media, bool open) {
    if (m_effects)
        m_effects->setIsEffectDrawerOpenForMedia(media, open);
}

void MediaController::closeDrawers() {
    if (m_effects)
        m_effects->closeDrawers();
}

bool MediaController::areEffectsHiddenForMedia(MediaPtr const& media) const {
    return m_effects && m_effects->areEffectsHiddenForMedia(media);
}

std::set<MediaController::MediaPtr> MediaController::mediasWithOpenEffectDrawer() const {
    return m_effects ? m_effects->mediasWithOpenEffectDrawer() : std::set<MediaPtr>();
}

void MediaController::setAreEffectsHiddenForMedia(MediaPtr const& media, bool hidden) {
    if (!m_effects)
        return;
    int const before = drawerHeightForMedia(media);
    m_effects->setAreEffectsHiddenForMedia(media, hidden);
    int const after = drawerHeightForMedia(media);
    auto const found = m_widgets.find(media);
    if (after < before && found != m_widgets.end()) {
        Rect g = found->second->geometry();
        g.moveTo(g.x(), g.y() + (before - after));
        found->second->setGeometryWithAnimation(g, nullptr);
    }
}

void MediaController::repositionMediaWidgetWithOpenDrawer(MediaWidget* widget) {
    MediaPtr const media = widget->media();
    TrackWidget* const track = trackWidgetForTrack(media ? media->parentTrack().lock() : TrackPtr());
    if (!track || !widget->parent()) {
        // Nowhere to stand: the widget goes at the next update like any widget of a gone clip.
        return;
    }
    auto const range = media->trackRange();
    Point const start =
        widget->parent()->mapFromGlobal(track->mapToGlobal(Point(lengthForDuration(range.start(), 0), 0)));
    Rect g = widget->targetGeometry();
    g.moveTo(start.x(), track->geometry().bottom() - 2 - g.height());
    g.setWidth(lengthForDuration(range.duration(), MediaWidget::minimumWidth));
    widget->setGeometry(g);
}

// --- selection
// -----------------------------------------------------------------------------------------------

bool MediaController::isMediaSelected(MediaPtr const& media) {
    return m_timelineController->selectedObjects()->isMediaSelected(media);
}

bool MediaController::isMediaIndirectlySelected(MediaPtr const& media) const {
    return m_timelineController->selectedObjects()->isMediaIndirectlySelected(media);
}

// The edge transitions are the picture's, from the video edge-transition bin.
bool MediaController::isMediaModifierSelected(MediaPtr const& media) {
    if (!media)
        return false;
    auto const selection = m_timelineController->selectedObjects();
    for (auto const& action : selection->selectedActionList())
        if (action && action->parametric() == media)
            return true;
    if (!m_videoEdgeTransitions)
        return false;
    auto const isSelected = [&selection](std::shared_ptr<ZuMediaLib::EdgeTransition const> transition) {
        return transition && selection->isObjectSelected(SelectedObject(std::move(transition)));
    };
    return isSelected(m_videoEdgeTransitions->leftEdgeTransitionForMedia(media)) ||
           isSelected(m_videoEdgeTransitions->rightEdgeTransitionForMedia(media));
}

void MediaController::deselectAll() {
    m_timelineController->selectedObjects()->deselectAll();
}

void MediaController::selectMedia(MediaPtr const& media) {
    addToSelection(media, false);
}

bool MediaController::isOnlyWidgetSelected(MediaWidget* widget) const {
    for (MediaPtr const& media : m_timelineController->selectedObjects()->selectedMediaList(false)) {
        if (media != widget->media())
            return false;
    }
    return true;
}

void MediaController::selectEdgeTransition(MediaPtr const& media, bool startEdge) {
    auto const track = media->parentTrack().lock();
    if (!track)
        return;
    auto const selection = m_timelineController->selectedObjects();
    auto const range = media->trackRange();
    auto const around = track->mediaAtTime(startEdge ? range.start() : range.end());
    MediaPtr const next = startEdge ? around.first : around.second;
    if (!next || next == media || !isTransition(next))
        return;
    auto const nextRange = next->trackRange();
    auto const beyond = track->mediaAtTime(startEdge ? nextRange.start() : nextRange.end());
    MediaPtr const far = startEdge ? beyond.first : beyond.second;
    if (!far || far == next || selection->isObjectSelected(SelectedObject(far)))
        selection->selectMedia(next);
}

void MediaController::addToSelection(MediaPtr const& media, bool clearFirst) {
    auto const selection = m_timelineController->selectedObjects();
    selection->deselectAllOfDifferentType(SelectedObject(media));
    if (clearFirst)
        selection->deselectAll();
    if (!media)
        return;
    selection->selectMedia(media);
    selectEdgeTransition(media, true);
    selectEdgeTransition(media, false);
}

void MediaController::extendSelection(MediaPtr const& clicked) {
    auto const selection = m_timelineController->selectedObjects();
    std::vector<MediaPtr> clips{clicked};
    selection->deselectAllOfDifferentType(SelectedObject(clicked));
    auto const mixer = Veltrano::unifiedMixer(m_timelineController->project());
    if (!mixer) {
        selection->selectMedias(clips);
        return;
    }
    int const k = mixer->indexForTrack(clicked->parentTrack().lock());
    auto const clickedRange = clicked->trackRange();
    for (MediaPtr const& other : selection->selectedMediaList(false)) {
        int const p = mixer->indexForTrack(other->parentTrack().lock());
        if (p < 0 || k < 0)
            continue;
        auto const otherRange = other->trackRange();
        long long const from = std::min(clickedRange.start(), otherRange.start());
        long long const to =
            clickedRange.start() < otherRange.start() ? otherRange.end() : clickedRange.end();
        int const step = p <= k ? 1 : -1;
        for (int i = p;; i += step) {
            for (MediaPtr const& clip : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias()) {
                auto const range = clip->trackRange();
                if (range.start() >= from && range.end() <= to)
                    clips.push_back(clip);
            }
            if (i == k)
                break;
        }
    }
    selection->selectMedias(clips);
}

void MediaController::updateMediaSelection(MediaWidget* widget, MouseEvent* event) {
    auto const selection = m_timelineController->selectedObjects();
    selection->deselectCaption();
    MediaPtr const media = widget->media();
    long const modifiers = event->modifiers();
    bool const commandOrShift = (modifiers & (CommandModifier | ShiftModifier)) != 0;
    if (widget->isSelected()) {
        if (commandOrShift)
            selection->deselectMedia(media);
        return;
    }
    if (modifiers & ShiftModifier)
        extendSelection(media);
    else
        addToSelection(media, (modifiers & CommandModifier) == 0);
    m_timelineController->executeAndCombineCommand(
        SaveSelectionCmd::create(selection, SaveSelectionCmd::RestoreOnRedo));
}

// --- mouse
// ---------------------------------------------------------------------------------------------------

bool MediaController::mousePressEvent(MediaWidget* widget, MouseEvent* event) {
    Point const point = event->pos();
    Rect const content = widget->contentRect();
    if (!content.contains(point))
        return false;
    MediaPtr const media = widget->media();
    if (event->clickCount() > 1) {
        if (auto const playhead = m_timelineController->playheadData()) {
            long long const start = media->trackRange().start();
            playhead->setPlayheadTime(start);
            m_timelineController->scrollToMakeTimeVisible(start);
        }
    }
    if (!isEffectDrawerOpen(media))
        closeDrawers();
    updateMediaSelection(widget, event);
    if (event->modifiers() & ShiftModifier)
        return false;
    m_timelineController->setWillResizeTimeline(false);
    if (event->button() == kPrimaryButton) {
        m_pressPoint = point;
        m_pressPointInParent = widget->mapToParent(point);
    }
    int const handle = widget->trimmingHandleWidth();
    if (point.x() <= handle)
        return true;
    bool const onRightHandle = point.x() >= widget->width() - handle - 1;
    if (onRightHandle || !widget->isSelected())
        return true;
    startDrag(widget, point);
    if (isEffectDrawerOpen(media))
        toggleEffectDrawer(media);
    return true;
}

void MediaController::mouseDragEvent(MediaWidget* widget, MouseEvent* event) {
    if ((event->buttons() & kPrimaryButton) == 0)
        return;
    Point const inParent = widget->mapToParent(event->pos());
    int const handle = widget->trimmingHandleWidth();
    if (!m_modifyingEnd && (m_pressPoint.x() <= handle || m_modifyingStart)) {
        // The canvas holds its renderer back until the release; the thumbnail fades while its
        // first frame is trimmed away.
        if (!m_modifyingStart && m_preview) {
            widget->enableThumbnailFadeFlag(kStartTrimFade);
            m_preview->rendererStartIgnoringUpdates();
        }
        m_modifyingStart = modifyStartOfMedia(widget, inParent, event->modifiers(), m_modifyingStart);
    } else if (m_pressPoint.x() >= widget->width() - handle - 1 || m_modifyingEnd) {
        if (!m_modifyingEnd && m_preview)
            m_preview->rendererStartIgnoringUpdates();
        m_modifyingEnd = modifyEndOfMedia(widget, inParent, event->modifiers(), m_modifyingEnd);
    }
}

void MediaController::mouseReleaseEvent(MediaWidget* widget, MouseEvent*) {
    m_timelineController->setWillResizeTimeline(true);
    m_timelineController->hideGuides();
    m_modifyingStart = false;
    m_modifyingEnd = false;
    widget->disableThumbnailFadeFlag(kStartTrimFade);
    if (m_preview)
        m_preview->rendererStopIgnoringUpdates();
}

bool MediaController::modifyEdge(MediaWidget* widget, Point const& point, long modifiers, bool continuing,
                                 bool startEdge) {
    MediaPtr const media = widget->media();
    if (!continuing) {
        ModifyEndState* chosen = nullptr;
        if (modifiers & kOption) {
            AudioOrVideoMediaDispatcher parts;
            media->receiveDispatcher(&parts);
            if (parts.isVideo && parts.visualMedia) {
                if (startEdge)
                    chosen = ExtendFrameModifyStartState::create(parts.visualMedia);
                else
                    chosen = ExtendFrameModifyEndState::create(media);
            }
        }
        if (!chosen) {
            if (startEdge)
                chosen = TrimmingModifyStartState::create(media);
            else
                chosen = TrimmingModifyEndState::create(media);
        }
        m_edgeState.reset(chosen);
    }
    if (!m_edgeState)
        return false;
    auto const [next, goesOn] = m_edgeState->modify(point, modifiers, continuing, m_timelineController,
                                                    m_pressPointInParent, &m_anchors);
    if (next != m_edgeState.get())
        m_edgeState.reset(next);
    return goesOn;
}

bool MediaController::modifyStartOfMedia(MediaWidget* widget, Point const& point, long modifiers,
                                         bool continuing) {
    return modifyEdge(widget, point, modifiers, continuing, true);
}

bool MediaController::modifyEndOfMedia(MediaWidget* widget, Point const& point, long modifiers,
                                       bool continuing) {
    return modifyEdge(widget, point, modifiers, continuing, false);
}

void MediaController::startDrag(MediaWidget* widget, Point const& pressPoint) {
    DragController* const drags = m_timelineController->dragController();
    if (!drags)
        return;
    widget->setReceivesUpdates(false);
    m_widgetsOffTheirPlace.insert(widget);
    auto const selected = m_timelineController->selectedObjects()->selectedMediaList(false);
    std::shared_ptr<DragObject> object;
    try {
        TransitionQueryVisitor transition;
        widget->media()->receiveDispatcher(&transition);
        if (transition.isIsolatedTransition(selected))
            throw std::runtime_error("Transition Drag Objects not supported.");
        object = createMediaDragObject(widget, pressPoint);
    } catch (...) {
        // A refused drag leaves the widget where it was, taking the model's updates again.
        widget->setReceivesUpdates(true);
        updateMediaWidgets();
        throw;
    }
    widget->refreshImage();
    if (!object) {
        widget->setReceivesUpdates(true);
        updateMediaWidgets();
        return;
    }
    drags->startDrag(this, object, widget->mapToGlobal(pressPoint), m_timelineController->dragDestination());
}

std::shared_ptr<DragObject> MediaController::createMediaDragObject(MediaWidget* widget,
                                                                   Point const& pressPoint) {
    Rect rect = widget->globalRect();
    auto const project = m_timelineController->project();
    auto object = std::make_shared<MediaDragObject>(m_timelineController->dragController(), widget->media(),
                                                    rect, pressPoint, widget, project, false, true);
    if (MixerController* const mixer = mixerController()) {
        if (Widget* const region = mixer->trackRegionWidget()) {
            rect.moveTo(region->mapFromGlobal(rect.topLeft()));
            widget->setParent(region);
            widget->setGeometry(rect);
        }
    }
    auto const selected = m_timelineController->selectedObjects()->selectedMediaList(true);
    if (selected.empty())
        return {};
    for (MediaPtr const& clip : selected) {
        if (clip != widget->media())
            object->addMedia(clip, 0);
        if (MediaWidget* const clipWidget = mediaWidgetForMedia(clip)) {
            clipWidget->setBeingDragged(true);
            m_widgetsOffTheirPlace.insert(clipWidget);
        }
    }
    return object;
}

void MediaController::dragFinished(std::shared_ptr<DragObject> const&, bool) {
    dragFinished();
}

void MediaController::dragStarted(std::shared_ptr<DragObject> object) {
    if (std::dynamic_pointer_cast<MediaDragObject>(object) ||
        std::dynamic_pointer_cast<SourceDragObject>(object))
        closeDrawers();
}

void MediaController::dragFinished() {
    for (MediaPtr const& media : m_timelineController->selectedObjects()->selectedMediaList(true)) {
        auto const found = m_widgets.find(media);
        if (found != m_widgets.end())
            found->second->dragFinished();
    }
    updateMediaWidgets();
}

} // namespace VtEditor
