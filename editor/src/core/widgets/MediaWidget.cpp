/*
 * Shows one clip on the timeline, placed from the clip's track range and the controller's scale,
 * with a marker rail at the top and an effect drawer at the bottom. Clip changes reach
 * observerUpdate, which drops the cached values, places the widget and looks again at the part in
 * view; when that part differs, rangeBasedContentsNeedsUpdating is called. Mouse input goes to the
 * controller unless the press began on the drawer's handle. The rail and drawer are built once
 * init has been called and a controller is set, in either order, so the layout code checks for
 * them.
 */
#include "editor/core/widgets/MediaWidget.h"

#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/dispatchers/MediaNameDispatcher.h"
#include "editor/core/dragndrop/DragNDropUtil.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TransitionControllerInterface.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/datatypes/Color.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/SubTimeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace VtEditor {

using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

// Shared by all clip widgets. While it is false, observerUpdate places a moved clip directly
// instead of sliding it to its new position.
bool MediaWidget::s_areAnimationsEnabled = true;

namespace {

// The faces of a clip beside its Media interface: observable, effects, metadata, name, duration.
VtMediaLib::SubTimeline const& facesOf(VtMediaLib::Media const& media) {
    // The cast is to a reference, so a clip that is no SubTimeline throws std::bad_cast here and
    // callers need no null check.
    return dynamic_cast<VtMediaLib::SubTimeline const&>(media);
}

std::shared_ptr<VtMediaLib::Source const> sourceOf(VtMediaLib::Media const& media) {
    VtMediaLib::SourceForMediaDispatcher dispatcher;
    media.receiveDispatcher(&dispatcher);
    return dispatcher.source();
}

// Core modifier flag of the Option key.
constexpr long kOptionFlag = 8;

} // namespace

// Tells the widget when the clip's source goes online or offline or is replaced.
class MediaWidget::SourceObserver : public VtMediaLib::Observer {
public:
    // The shared pointer keeps the source alive until the destructor has detached from it. A null
    // source is allowed: nothing is attached, and isMediaOnline then counts the clip as online.
    SourceObserver(MediaWidget* widget, std::shared_ptr<VtMediaLib::Source const> source)
        : m_widget(widget), m_source(std::move(source)) {
        if (m_source)
            m_source->attach(this);
    }
    ~SourceObserver() override {
        if (m_source)
            m_source->detach(this);
    }
    // A copy would never have been attached, yet its destructor would detach, so copying is ruled
    // out.
    SourceObserver(SourceObserver const&) = delete;
    SourceObserver& operator=(SourceObserver const&) = delete;

    void observerUpdate() override { m_widget->sourceChanged(); }
    std::shared_ptr<VtMediaLib::Source const> const& source() const { return m_source; }

private:
    MediaWidget* m_widget;
    std::shared_ptr<VtMediaLib::Source const> m_source;
};

// Sets the trim cursors again when the modifier keys change, so that they follow the Option key.
class MediaWidget::ModifierFlagObserver : public VtMediaLib::Observer {
public:
    explicit ModifierFlagObserver(MediaWidget* widget) : m_widget(widget) {
        // Both the factory and its monitor may be null. modifierFlags() then returns 0, and the
        // trim cursors behave as if Option were never held.
        if (AbstractEditorObjectFactory* factory = EditorObjectFactory::instance())
            m_monitor = factory->modifierFlagMonitor();
        if (m_monitor)
            m_monitor->attach(this);
    }
    ~ModifierFlagObserver() override {
        if (m_monitor)
            m_monitor->detach(this);
    }
    ModifierFlagObserver(ModifierFlagObserver const&) = delete;
    ModifierFlagObserver& operator=(ModifierFlagObserver const&) = delete;

    void observerUpdate() override {
        // Compares with the Option state the cursors were last set for, so a change of Shift or
        // another modifier alone leaves them as they are.
        if (m_widget->m_trimCursorsForOption == ((modifierFlags() & kOptionFlag) != 0))
            return;
        // setResizeEdgeCursors only adds rectangles, so the old ones have to go first or both sets
        // would apply to the same edges.
        m_widget->clearCursorRects();
        m_widget->setResizeEdgeCursors();
        m_widget->updateCursors();
    }
    long modifierFlags() const { return m_monitor ? m_monitor->modifierFlags() : 0; }

private:
    MediaWidget* m_widget;
    ModifierFlagMonitor* m_monitor = nullptr;
};

// The base class is initialized before the members, so it still gets the clip from the parameter
// that m_media afterwards moves from.
MediaWidget::MediaWidget(MediaPtr media, AbstractWidgetFactory* widgetFactory,
                         MediaControllerInterface* controller, bool receivesUpdates)
    : TimelineObjectWidget(std::dynamic_pointer_cast<VtMediaLib::Observable const>(media), receivesUpdates),
      m_media(std::move(media)), m_mediaController(controller), m_widgetFactory(widgetFactory) {
    auto const& faces = facesOf(*m_media);
    if (auto name = faces.identAttribute())
        m_nameObserver = std::make_unique<VtRenderLib::SubObserver<MediaWidget, TextAttribute>>(
            this, &MediaWidget::nameChanged, std::move(name));
    m_clipSpeedAttribute = ClipSpeedUtil::clipSpeedAttributeForMedia(m_media);
    m_clipSpeedObserver = std::make_unique<VtRenderLib::SubObserver<MediaWidget, BoolAttribute>>(
        this, &MediaWidget::clipSpeedChanged, m_clipSpeedAttribute);
    m_sourceObserver = std::make_unique<SourceObserver>(this, sourceOf(*m_media));
    m_modifierFlagObserver = std::make_unique<ModifierFlagObserver>(this);
    setAcceptsForwardedMouseEvents(true);
    setReceivesMouseMoveEvents(true);

    // The metadata entry is created with the value "none" when the clip has none yet, so that
    // there is an attribute to observe and a first applied effect is noticed as a change.
    std::shared_ptr<TextAttribute> applied = faces.metaDataAttribute("effectApplied");
    if (!applied)
        applied = faces.addMetaData<std::string>("effectApplied", "none");
    m_effectAppliedObserver = std::make_shared<VtRenderLib::SubObserver<MediaWidget, TextAttribute>>(
        this, &MediaWidget::effectAppliedChanged, std::move(applied));
    // Besides the observer above, the widget attaches itself, so a speed change also runs
    // observerUpdate and the clip is placed anew. This raw registration has to be undone in the
    // destructor.
    m_clipSpeedAttribute->attach(this);
}

MediaWidget::~MediaWidget() {
    // The controller is told first so that it can forget the pointer. It is null if the controller
    // went away before the widget and detached itself.
    if (m_mediaController)
        m_mediaController->widgetDeleted(this);
    m_clipSpeedAttribute->detach(this);
    // Reset by hand so that no modifier change can call back into the widget while its other
    // members are being destroyed.
    m_modifierFlagObserver.reset();
}

void MediaWidget::init() {
    // The heights of the rail and the drawer come from the controller, so without one the work is
    // only noted as pending and setMediaController does it later.
    if (!m_mediaController) {
        m_initPending = true;
        return;
    }
    initWithController();
}

void MediaWidget::initWithController() {
    // Cleared before anything is built, so that setting another controller later does not create a
    // second rail and drawer.
    m_initPending = false;
    m_initialized = true;
    addMenuItems();
    addResizeEventHandler(this);

    // A closed rail is created all the same, with height 0; resizeEvent lets it grow when the
    // widget becomes taller with the rail open.
    double const railHeight = m_mediaController->tocIsOpen() ? markerRailHeight : 0;
    m_tocMarkerRailWidget =
        m_widgetFactory->createTOCMarkerRailWidget(Rect(0, 0, width(), railHeight), this, m_media);
    m_tocMarkerRailWidget->setAcceptsForwardedMouseEvents(true);
    // The handler may have been set before the rail existed. setTOCMouseHandler keeps it for this
    // moment and passes later ones straight on.
    if (m_tocMouseHandler)
        m_tocMarkerRailWidget->setMouseHandler(m_tocMouseHandler);

    double const drawerHeight = m_mediaController->drawerHeightForMedia(m_media);
    // The drawer sits on the bottom edge and leaves one pixel free on each side: in a widget 200
    // wide it starts at 1 and is 198 wide.
    m_effectDrawerWidget = m_widgetFactory->createDecoratedWidget(
        Rect(1, height() - drawerHeight, width() - 2, drawerHeight), this);
    VtMediaLib::Color const drawerColor(16, 16, 16, 255);
    m_effectDrawerWidget->addDecoration(
        m_widgetFactory->createGradientDecoration(drawerColor, drawerColor, 0.0, Rect(0, 0, 0, 0)));
    positionMarkerRailWidget();
}

void MediaWidget::setMediaController(MediaControllerInterface* controller) {
    // Null is allowed and detaches the widget from its controller; the queries below then fall
    // back to fixed answers.
    m_mediaController = controller;
    if (m_mediaController && m_initPending)
        initWithController();
}

void MediaWidget::setTransitionController(TransitionControllerInterface* controller) {
    m_transitionController = controller;
}

void MediaWidget::setTOCMouseHandler(MouseHandler<TOCMarkerRailWidget>* handler) {
    m_tocMouseHandler = handler;
    if (m_tocMarkerRailWidget)
        m_tocMarkerRailWidget->setMouseHandler(handler);
}

// --- queries ---------------------------------------------------------------------------------

bool MediaWidget::isSelected() const {
    // Without a controller the clip counts as selected, and likewise as highlighted, whereas the
    // drawer queries answer false.
    return m_mediaController ? m_mediaController->isMediaSelected(m_media) : true;
}

bool MediaWidget::isHighlighted() const {
    return m_mediaController ? m_mediaController->isMediaIndirectlySelected(m_media) : true;
}

void MediaWidget::setDrawnByLane(bool drawnByLane) {
    m_drawnByLane = drawnByLane;
    setDrawnByParent(drawnByLane);
}

bool MediaWidget::isEffectDrawerOpen() const {
    return m_mediaController && m_mediaController->isEffectDrawerOpen(m_media);
}

bool MediaWidget::shouldShowEffectDrawer() const {
    return m_mediaController && m_mediaController->shouldShowEffectDrawerForMedia(m_media);
}

bool MediaWidget::hasFilters() const {
    return facesOf(*m_media).numEffects() > 0;
}

std::string MediaWidget::label() const {
    MediaNameDispatcher names;
    m_media->receiveDispatcher(&names);
    return names.label();
}

bool MediaWidget::isMediaOnline() const {
    // A clip without a source has nothing that could be offline, so it counts as online.
    auto const& source = m_sourceObserver->source();
    return !source || source->isOnline();
}

// Never returns null: a missing controller or a track the controller does not show throws instead.
// Call it only for a clip whose track has a widget.
TrackWidget* MediaWidget::parentTrackWidget() const {
    TrackWidget* track = m_mediaController ? m_mediaController->trackWidgetForMedia(m_media) : nullptr;
    if (!track)
        throw std::runtime_error("Attempting to access null track widget! " + std::string(__FILE__) + " : " +
                                 std::to_string(__LINE__) + " ");
    return track;
}

bool MediaWidget::isVideoMedia() const {
    AudioOrVideoMediaDispatcher kinds;
    m_media->receiveDispatcher(&kinds);
    return kinds.isVideo;
}

// --- geometry --------------------------------------------------------------------------------

Rect MediaWidget::borderRect() const {
    // geometry() is in the parent's coordinates; moved to the origin, the same rectangle is in the
    // widget's own.
    Rect border = geometry();
    border.moveTo(0, 0);
    return border;
}

// What the rail and the drawer leave over. Before they are built the content is the whole border
// rectangle, and a closed rail or drawer of height 0 takes nothing away.
Rect MediaWidget::contentRect() const {
    Rect content = borderRect();
    if (m_tocMarkerRailWidget) {
        double const railBottom = m_tocMarkerRailWidget->geometry().bottom();
        if (railBottom > content.top())
            content.setTop(railBottom);
    }
    if (m_effectDrawerWidget)
        content.setHeight(content.height() - m_effectDrawerWidget->height());
    return content;
}

// On a narrow clip the handles shrink so that about 4 pixels stay free between them for selecting
// and dragging. At a width of 20 half is 8, so each handle is at most 8 wide; at 13 the 4.5 is cut
// to 4.
int MediaWidget::trimmingHandleWidth() const {
    double const half = (width() - 4) * 0.5;
    return half < standardTrimmingHandleWidth() ? static_cast<int>(half) : standardTrimmingHandleWidth();
}

Rect MediaWidget::leftTrimRect() const {
    return trimRects(contentRect().height()).first;
}

Rect MediaWidget::rightTrimRect() const {
    return trimRects(contentRect().height()).second;
}

std::pair<Rect, Rect> MediaWidget::trimRects(double contentHeight) const {
    int const handle = trimmingHandleWidth();
    // The right handle ends at the right edge: for a width of 100 and handles of 8 it starts at
    // 92.
    return {Rect(0, 0, handle, contentHeight), Rect(width() - handle, 0, handle, contentHeight)};
}

// A negative limit means the edge can still move outwards, which gives the two-way cursor. With a
// start limit of -50 the left edge shows it; with 0 the edge can only move right and shows the
// one-way cursor. The returned reference is to the cached pair, which the next recomputation
// overwrites.
std::pair<Cursor*, Cursor*> const& MediaWidget::trimLimitCursors() const {
    if (!m_trimLimitCursorsCurrent || !m_receivesUpdates) {
        m_trimLimitCursors = {
            m_widgetFactory->cursorWithName(m_media->trimStartLimit() < 0 ? CursorNames::ResizeLeftRight
                                                                          : CursorNames::ResizeRight),
            m_widgetFactory->cursorWithName(m_media->trimEndLimit() < 0 ? CursorNames::ResizeLeftRight
                                                                        : CursorNames::ResizeLeft)};
        // A widget not told of the clip's changes cannot tell when the limits change.
        m_trimLimitCursorsCurrent = m_receivesUpdates;
    }
    return m_trimLimitCursors;
}

Cursor* MediaWidget::leftTrimCursor() const {
    // Option changes the cursor only for video clips; for other clips the trim limits decide even
    // while it is held.
    if ((m_modifierFlagObserver->modifierFlags() & kOptionFlag) && isVideoMedia())
        return m_widgetFactory->cursorWithName(CursorNames::ExtendFrameLeft);
    return trimLimitCursors().first;
}

Cursor* MediaWidget::rightTrimCursor() const {
    if ((m_modifierFlagObserver->modifierFlags() & kOptionFlag) && isVideoMedia())
        return m_widgetFactory->cursorWithName(CursorNames::ExtendFrameRight);
    return trimLimitCursors().second;
}

void MediaWidget::setResizeEdgeCursors() {
    // Recorded before the width check, so that a clip too narrow for cursors still remembers the
    // Option state and the modifier observer does not repeat the work for each key.
    m_trimCursorsForOption = (m_modifierFlagObserver->modifierFlags() & kOptionFlag) != 0;
    if (width() <= minimumSizeForTrimming())
        return;
    auto const [left, right] = trimRects(contentRect().height());
    setCursorRect(leftTrimCursor(), left);
    setCursorRect(rightTrimCursor(), right);
}

void MediaWidget::setPositionAndLength(double x, double length) {
    // Throws through parentTrackWidget when the clip's track has no widget; a caller that already
    // has the track widget can pass it to the other overload.
    setPositionAndLength(x, length, *parentTrackWidget());
}

// The position and length are those of the clip; the padding is added around them. With x 100,
// length 50 and padding 2 the widget starts at 98 and is 54 wide, provided the minimum width is
// not larger. A controller must be set. The scale is remembered so that observerUpdate can tell
// whether this placement is out of date.
void MediaWidget::setPositionAndLength(double x, double length, TrackWidget const& track) {
    int const pad = padding();
    m_placedPixelsPerTick = m_mediaController->lengthForDuration(1, 0);
    Size const before = size();
    setGeometry(Rect(x - pad, track.mediaYPositionInTrack(), std::max<double>(minimumWidth, length) + 2 * pad,
                     track.mediaHeight()));
    // A resize looks at the part in view itself; a plain move does not.
    if (size() == before)
        updateVisibleMediaRange(false);
}

void MediaWidget::moveToParent(Widget* newParent) {
    // Between setParent and setGeometry the old geometry would be read in the new parent's
    // coordinates, and the part in view would come out wrong. Updates therefore stay off until the
    // widget is back at the same place on screen.
    disableVisibleRegionUpdates();
    Rect place = globalRect();
    setParent(newParent);
    place.moveTo(newParent->mapFromGlobal(place.topLeft()));
    setGeometry(place);
    enableVisibleRegionUpdates();
}

Rect MediaWidget::positionMarkerRailWidget() {
    // Before the rail exists the result is an empty rectangle. A rail already at the top is left
    // untouched.
    if (!m_tocMarkerRailWidget)
        return Rect(0, 0, 0, 0);
    Rect rail = m_tocMarkerRailWidget->geometry();
    rail.setWidth(width());
    if (rail.top() != 0) {
        rail.moveTo(rail.x(), 0);
        m_tocMarkerRailWidget->setGeometry(rail);
    }
    return rail;
}

// --- visible part ----------------------------------------------------------------------------

Range<RationalTime> MediaWidget::visibleMediaRange() const {
    // Computed afresh, past the cache that updateVisibleMediaRange keeps, and only possible with a
    // controller.
    Rect const visible = visibleRect();
    return mediaRangeShownIn(m_mediaController->durationForLength(visible.x()),
                             m_mediaController->durationForLength(visible.width()));
}

// Start and length are ticks counted from the widget's left edge. Padding and the minimum width
// can make the widget reach beyond the clip, so the result is cut at the clip's end.
Range<RationalTime> MediaWidget::mediaRangeShownIn(long long start, long long length) const {
    Range<RationalTime> shown =
        m_media->toParameterTimeRange({}, Range<SafeRational>(SafeRational(start), SafeRational(length)));

    // The whole clip's range changes only with the clip: a zoom asks again for every clip in view.
    if (!m_wholeMediaRangeCurrent) {
        VtMediaLib::Parametric::ParameterPtr first;
        {
            // The block lets go of the parameter list before the range is converted. A clip
            // without parameters leaves the pointer null.
            auto const parameters = m_media->parameterVector();
            if (!parameters->empty())
                first = parameters->front();
        }
        m_wholeMediaRange = m_media->toParameterTimeRange(
            first, Range<SafeRational>(SafeRational(0), SafeRational(facesOf(*m_media).duration())));
        m_wholeMediaRangeCurrent = m_receivesUpdates;
    }
    Range<RationalTime> const& whole = m_wholeMediaRange;
    if (shown.end() > whole.end()) {
        // With the clip ending at 100, a range from 80 with duration 50 is cut to 20. One starting
        // at 120 would get -20 and is set to 0 instead.
        RationalTime const rest = whole.end() - shown.start();
        shown.setDuration(rest < RationalTime(0) ? RationalTime(0) : rest);
    }
    return shown;
}

void MediaWidget::updateVisibleMediaRange(bool force) {
    // The conversion to ticks is the controller's.
    if (!m_visibleRegionUpdatesEnabled || !m_mediaController)
        return;
    // Most clips of a long timeline are out of view: after a zoom or scroll they stay so cheaply.
    Rect const inView = visibleRect();
    // The call in which the clip leaves the view still runs to the end; only the following ones
    // stop early, forced ones included. Nothing is lost by that, because the first call back in
    // view is forced.
    bool const outOfView = inView.width() <= 0;
    if (outOfView && m_wasOutOfView)
        return;
    if (m_wasOutOfView)
        force = true; // back in view: its contents are drawn afresh
    m_wasOutOfView = outOfView;
    long long const start = m_mediaController->durationForLength(inView.x());
    long long const length = m_mediaController->durationForLength(inView.width());
    // The same ticks of an unchanged clip give the range already known: a zoom step asks twice.
    bool const known = m_cachedRangeCurrent && start == m_cachedStartTicks && length == m_cachedLengthTicks;
    if (known && !force)
        return;
    Range<RationalTime> const visible = known ? m_cachedVisibleMediaRange : mediaRangeShownIn(start, length);
    // A widget not told of the clip's changes cannot tell when its range goes stale.
    m_cachedRangeCurrent = m_receivesUpdates;
    m_cachedStartTicks = start;
    m_cachedLengthTicks = length;
    // The range is stored before the contents are told, so a nested call finds the new value and
    // does not report it twice.
    if (force || visible != m_cachedVisibleMediaRange) {
        m_cachedVisibleMediaRange = visible;
        rangeBasedContentsNeedsUpdating(visible);
    }
}

// --- layout ----------------------------------------------------------------------------------

void MediaWidget::forgetClipState() {
    // Only marks the values as stale; each is worked out again when it is next asked for.
    m_cachedRangeCurrent = false;
    m_wholeMediaRangeCurrent = false;
    m_trimLimitCursorsCurrent = false;
}

void MediaWidget::observerUpdate() {
    forgetClipState();
    Range<long long> const range = m_media->trackRange();
    Rect const current = geometry();
    std::shared_ptr<VtMediaLib::Track const> const track = m_media->parentTrack().lock();

    // Only a pure move is animated: same duration, same track, not being dragged. A clip of 500
    // ticks going from 100 to 300 slides there, while one trimmed to 400 ticks is placed at once.
    bool const animated = s_areAnimationsEnabled && !m_beingDragged &&
                          range.duration() == m_lastTrackDuration && track == m_lastParentTrack;
    int const pad = padding();
    if (animated) {
        if (m_mediaController && range.start() != m_lastTrackStart) {
            TrackWidget* trackWidget = m_mediaController->trackWidgetForTrack(track);
            Widget* container = parent();
            if (trackWidget && container) {
                Point const onTrack(m_mediaController->lengthForDuration(range.start(), 0) - pad,
                                    current.top());
                // The widget's parent need not be the track widget, so the target is taken through
                // global coordinates from one to the other.
                Point const inParent = container->mapFromGlobal(trackWidget->mapToGlobal(onTrack));
                Rect const target(
                    inParent.x(), current.top(),
                    m_mediaController->lengthForDuration(facesOf(*m_media).duration(), minimumWidth) +
                        2 * pad,
                    current.height());
                m_placedPixelsPerTick = m_mediaController->lengthForDuration(1, 0);
                // Where the move ends, the part in view is looked at again (the widget may be gone).
                setGeometryWithAnimation(target, [moved = WeakWidgetPtr<MediaWidget>(this)] {
                    if (moved)
                        moved->updateVisibleMediaRange(false);
                });
            }
        }
    } else {
        if (m_mediaController) {
            Rect place = targetGeometry();
            TrackWidget* const parentTrack = parent() ? parent()->asTrackWidget() : nullptr;
            double const y = parentTrack ? parentTrack->mediaYPositionInTrack() : place.y();
            // A widget the clip controller left where an earlier scale put it (far from the view)
            // cannot move by the change alone.
            double const scale = m_mediaController->lengthForDuration(1, 0);
            // A scale of 0.0 means the widget has not been placed yet and is not taken for an
            // earlier scale.
            bool const atEarlierScale = m_placedPixelsPerTick != 0.0 && m_placedPixelsPerTick != scale;
            m_placedPixelsPerTick = scale;
            // On the same track and scale the widget shifts by the change in start, which keeps
            // any offset its parent has: from 100 to 150 at half a pixel per tick it moves 25
            // pixels. Otherwise the old position is no use and x is computed from the start
            // itself.
            double const x =
                track != m_lastParentTrack || atEarlierScale
                    ? m_mediaController->lengthForDuration(range.start(), 0) - pad
                    : place.x() + m_mediaController->lengthForDuration(range.start() - m_lastTrackStart, 0);
            place.moveTo(x, y);
            place.setWidth(m_mediaController->lengthForDuration(range.duration(), minimumWidth) + 2 * pad);
            TrackWidget* trackWidget = m_mediaController->trackWidgetForTrack(track);
            if (trackWidget && parentTrack)
                place.setHeight(trackWidget->mediaHeight());
            setGeometry(place);
            // A move that keeps the size reports no resize: the part in view is looked at here.
            updateVisibleMediaRange(false);
        }
        // The animated path need not store these two, since it is taken only when both are
        // unchanged. The start is stored on both paths, as the next move is measured from it.
        m_lastTrackDuration = range.duration();
        m_lastParentTrack = track;
    }
    m_lastTrackStart = range.start();
    updateTransitionWidgets();
    positionMarkerRailWidget();
    update();
}

void MediaWidget::resizeEvent(Widget* /*widget*/, Size const& oldSize) {
    // The drawer's target height and the rail's state are the controller's.
    if (!m_mediaController || !m_tocMarkerRailWidget || !m_effectDrawerWidget)
        return;
    // Rail and drawer follow the widget's height step by step. Growth goes to an open rail first
    // and the rest to the drawer: with 40 more pixels and 10 missing from the rail, 30 remain. At
    // a resize rate of 1, a closed drawer with target 20 then opens fully and the last 10 go to
    // the content.
    double const newHeight = height();
    if (newHeight == oldSize.height())
        return;

    double const target = m_mediaController->drawerHeightForMedia(m_media);
    Rect rail = m_tocMarkerRailWidget->geometry();
    rail.setWidth(width());
    Rect drawer = m_effectDrawerWidget->geometry();
    drawer.setWidth(width());
    double delta = newHeight - oldSize.height();

    bool const railOpen = m_mediaController->tocIsOpen();
    if (delta > 0 && railOpen && rail.height() < markerRailHeight) {
        double const grown = std::min<double>(rail.height() + delta, markerRailHeight);
        delta -= grown - rail.height();
        rail.setHeight(grown);
        m_tocMarkerRailWidget->setGeometry(rail);
    } else if (delta < 0 && !railOpen && rail.height() > 0) {
        // Shrinking uses the same order with negative numbers: at -40 a closing rail of 10 goes to
        // 0, and -30 is left for the drawer.
        double const shrunk = std::max(rail.height() + delta, 0.0);
        delta -= shrunk - rail.height();
        rail.setHeight(shrunk);
        m_tocMarkerRailWidget->setGeometry(rail);
    }

    if (delta > 0 && drawer.height() < target)
        drawer.setHeight(std::min(drawer.height() + m_effectDrawerResizeRate * delta, target));
    else if (delta < 0 && drawer.height() > target)
        drawer.setHeight(std::max(drawer.height() + delta * m_effectDrawerResizeRate, target));
    // Done even when the drawer keeps its height, because the bottom edge it sits on has moved.
    drawer.moveTopTo(newHeight - drawer.height());
    m_effectDrawerWidget->setGeometry(drawer);
    positionMarkerRailWidget();
}

void MediaWidget::widgetResizeEvent(Size const& oldSize) {
    Widget::widgetResizeEvent(oldSize);
    // The right handle depends on the width and both depend on the content height, so the trim
    // areas are set again here.
    setResizeEdgeCursors();
    bool const resized = oldSize != size();
    if (resized) {
        refreshImage();
        if (m_transitionController)
            m_transitionController->clipWidgetResized(this);
        if (m_effectDrawerWidget) {
            Rect drawer = m_effectDrawerWidget->geometry();
            drawer.setWidth(width() - 2);
            m_effectDrawerWidget->setGeometry(drawer);
        }
        if (m_tocMarkerRailWidget) {
            Rect rail = m_tocMarkerRailWidget->geometry();
            rail.setWidth(width());
            m_tocMarkerRailWidget->setGeometry(rail);
        }
    }
    // One look at the part in view: a new size redraws it even when the range stayed.
    updateVisibleMediaRange(resized);
}

// --- states and feedback ---------------------------------------------------------------------

void MediaWidget::setBeingDragged(bool beingDragged) {
    // While this is set, observerUpdate does not animate, so the widget does not slide on its own
    // during the drag.
    m_beingDragged = beingDragged;
    setImpBeingDragged(beingDragged);
}

void MediaWidget::dragFinished() {
    setOpacity(1.0);
    setReceivesUpdates(true);
    setBeingDragged(false);
    // Start and track are taken over from where the clip was dropped. Otherwise the next
    // observerUpdate would measure its shift from the place before the drag and move the widget a
    // second time.
    m_lastTrackStart = m_media->trackRange().start();
    m_lastParentTrack = m_media->parentTrack().lock();
    update();
}

void MediaWidget::flashThenFadeHighlight() {
    impFlashThenFadeHighlight();
}

void MediaWidget::updateThumbnailFade() {
    if (m_mediaController)
        m_mediaController->updateMediaWidget(this);
}

void MediaWidget::enableThumbnailFadeFlag(int flags) {
    // Several reasons can hold the thumbnail faded, one bit each, and only the first one starts
    // the fade. With flags 1 and 2 set in turn it fades out at 1; removing 1 leaves 2, so it stays
    // faded until 2 is removed as well.
    bool const wasEmpty = m_thumbnailFadeFlags == 0;
    m_thumbnailFadeFlags |= flags;
    if (wasEmpty && m_thumbnailFadeFlags != 0)
        impFadeThumbnailOut();
}

void MediaWidget::disableThumbnailFadeFlag(int flags) {
    bool const wasEmpty = m_thumbnailFadeFlags == 0;
    m_thumbnailFadeFlags &= ~flags;
    if (!wasEmpty && m_thumbnailFadeFlags == 0)
        impFadeThumbnailIn();
}

void MediaWidget::updateTransitionWidgets() {
    if (m_transitionController)
        m_transitionController->updateTransitionWidgets(this);
}

void MediaWidget::sourceChanged() {
    // Dropped before the updates below, so that whatever they ask for is worked out from the
    // changed source.
    forgetClipState();
    updateThumbnail();
    updateSourceDependentContent();
    update();
}

void MediaWidget::nameChanged(std::shared_ptr<TextAttribute> const& /*name*/) {
    update();
}

void MediaWidget::clipSpeedChanged(std::shared_ptr<BoolAttribute> const& /*clipSpeed*/) {
    // At another speed the same ticks can cover a different part of the media, so the cached
    // ranges must not be reused.
    forgetClipState();
    update();
}

void MediaWidget::effectAppliedChanged(std::shared_ptr<TextAttribute> const& applied) {
    // With the drawer open, or without a controller to ask, the change gives no feedback. The
    // stored effect name is first turned into its category name.
    if (m_mediaController && !m_mediaController->isEffectDrawerOpen(m_media))
        effectApplied(DragNDropUtil::categoryNameForEffectName(applied->value()));
}

// --- mouse -----------------------------------------------------------------------------------

bool MediaWidget::mouseDown(MouseEvent* event) {
    // A press on the drawer's handle is used up here and does not reach the controller, so it
    // neither selects nor drags the clip.
    if (shouldShowEffectDrawer() && inEffectDrawerHandle(event->pos())) {
        m_effectDrawerPressed = true;
        update();
        return true;
    }
    return m_mediaController ? m_mediaController->mousePressEvent(this, event) : false;
}

void MediaWidget::mouseDragged(MouseEvent* event) {
    if (m_effectDrawerPressed)
        return;
    if (m_mediaController)
        m_mediaController->mouseDragEvent(this, event);
}

void MediaWidget::mouseUp(MouseEvent* event) {
    if (m_effectDrawerPressed) {
        // The drawer toggles only if the button is released over the handle too; moving away
        // before letting go cancels the press. The controller gets no release either, as it never
        // saw the press.
        m_effectDrawerPressed = false;
        if (m_mediaController && inEffectDrawerHandle(event->pos()))
            m_mediaController->toggleEffectDrawer(m_media);
        update();
        return;
    }
    if (m_mediaController)
        m_mediaController->mouseReleaseEvent(this, event);
}

void MediaWidget::mouseMoved(MouseEvent* event) {
    Point const point = event->pos();
    // Runs on each move, but the flag functions start a fade only when the set of flags becomes
    // empty or stops being so, so repeated moves cost little.
    if (thumbnailRect().contains(point) || nameRect().contains(point))
        enableThumbnailFadeFlag(mouseOverFadeFlag);
    else
        disableThumbnailFadeFlag(mouseOverFadeFlag);
}

void MediaWidget::mouseEntered(MouseEvent* /*event*/) {}

void MediaWidget::mouseExited(MouseEvent* /*event*/) {
    // No move is reported once the pointer has left, so the flag has to be cleared here or the
    // thumbnail would stay faded.
    disableThumbnailFadeFlag(mouseOverFadeFlag);
}

} // namespace VtEditor
