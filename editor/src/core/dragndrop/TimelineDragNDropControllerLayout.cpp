// Where the dragged clips' widgets are shown while the block moves: the drag widget snaps onto the
// track whose grab line is near the mouse or floats between two tracks with a blended height, the
// other clips' widgets follow at their offsets, drop zones outline where each clip now lies; and the
// timeline scrolls while the drag widget or the mouse reaches the edges of the track area.
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/DropZoneWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>

namespace VtEditor {

namespace {

using MediaPtr = TimelineDragNDropController::MediaPtr;
using TrackPtr = TimelineDragNDropController::TrackPtr;

// Entries are overwritten by index but stale ones are not erased, so a caller that must not see
// indices of vanished tracks clears the map first.
void initializeMediaRectsForTracks(MixerController* mixer, std::map<int, Rect>& rects) {
    for (int i = 0; i < mixer->numberOfTrackGroups(); ++i)
        rects[i] = mixer->trackMediaGlobalGeometry(i);
}

// Height and top are blended linearly while the width is kept. With the first track at top 200 and
// height 100, the second at top 140 and height 60, and a fraction of 0.25, the result has top 185
// and height 90. The rect is taken by value, so the caller's own stays as it was.
Rect rectAtXBetweenTracksOnMixer(Rect rect, int x, int from, int to, double fraction,
                                 MixerController* mixer) {
    Rect const a = mixer->trackMediaGlobalGeometry(from);
    Rect const b = mixer->trackMediaGlobalGeometry(to);
    double const height = (b.height() - a.height()) * fraction + a.height();
    double const top = a.top() + (b.top() - a.top()) * fraction;
    rect.setHeight(height);
    rect.moveTo(x, top);
    return rect;
}

// The grab line is the height at which the mouse holds a clip lying in this rect: with top 100,
// height 80 and fraction 0.25 it is 120. The cast drops the part after the decimal point.
int grabLine(Rect const& r, double fraction) {
    return static_cast<int>(r.height() * fraction + r.top());
}

} // namespace

// The clip controller keeps the clip's drawer collapsed while the flag is set; a timeline without
// one keeps only the flag.
void TimelineDragNDropController::setEffectsHidden(MediaPtr const& clip, bool hidden) {
    if (hidden)
        m_effectsHidden.insert(clip);
    else
        m_effectsHidden.erase(clip);
    if (MediaController* const clips = m_timelineController->mediaController())
        clips->setAreEffectsHiddenForMedia(clip, hidden);
}

bool TimelineDragNDropController::areEffectsHidden(MediaPtr const& clip) const {
    // snapToTrack asks this for the first dragged clip to decide which height the drag widget
    // gets.
    return m_effectsHidden.count(clip) != 0;
}

// --- vertical placement
// ---------------------------------------------------------------------------------------

void TimelineDragNDropController::updateWidgetVerticalLocation(DragObject* drag, Point const& mouse) {
    // The widget follows the mouse first and is corrected afterwards. A drag from outside this
    // timeline gets no correction here and stays where the mouse puts it.
    drag->updateWidgetLocation(mouse);
    if (m_dragFromOwnTimeline) {
        MixerController* const mixer = m_timelineController->mixerController();
        // The time is taken before either stop below moves the widget, so that both put it back at
        // the same horizontal place.
        long long const time = m_timelineController->timeForGlobalPosition(drag->widgetGeometry().left() +
                                                                           m_horizontalGrabOffset);
        // Finds how far the other clips reach below the first one, whose record at index 0 is left
        // out. With offsets 1 and -2 the result is 2: the first clip may not go beneath track 2,
        // or the other would need a track below 0.
        int lowest = 0;
        for (std::size_t i = 1; i < m_draggedWidgets.size(); ++i)
            lowest = std::max(lowest, -m_draggedWidgets[i]->mediaData->trackOffset);
        bool clamped = false;
        TrackWidget* const floor = mixer->trackWidget(lowest);
        // Once its top reaches the top of that floor track, the widget is laid exactly into the
        // track's clip area, with the track's height, and does not follow the mouse further down.
        if (floor && drag->widgetGeometry().top() >= floor->globalRect().top()) {
            drag->setWidgetGeometry(Rect(m_timelineController->globalPositionForTime(time),
                                         floor->globalRect().top() + floor->mediaYPositionInTrack(),
                                         drag->widgetGeometry().width(), floor->mediaHeight()));
            clamped = true;
        } else {
            // Without the floor stop the variable loses its first meaning: it goes to snapToTrack,
            // which writes into it the track the widget snapped onto.
            lowest = 0;
        }
        Rect const all = mixer->globalAllTracksRect();
        // The stop at the upper edge comes second and so wins if both apply. It moves the widget
        // but leaves its size alone.
        if (drag->widgetGeometry().top() <= all.top()) {
            Rect g = drag->widgetGeometry();
            g.moveTo(m_timelineController->globalPositionForTime(time), all.top());
            drag->setWidgetGeometry(g);
            clamped = true;
            lowest = mixer->numberOfTrackGroups();
        }
        updateWidgetsVerticalLocation(drag, mouse, lowest, clamped);
        // A point of (0, 0) stands for no previous move. Otherwise a widget that went against the
        // mouse is put back: if the mouse rose from 300 to 296 while the widget sank from 250 to
        // 255, the geometry of the last move returns, which keeps it from jumping to and fro.
        if (m_lastMousePoint != Point(0, 0)) {
            double const mouseMove = mouse.y() - m_lastMousePoint.y();
            double const widgetMove = drag->widgetGeometry().top() - m_lastWidgetGeometry.top();
            if ((mouseMove < 0 && widgetMove > 0) || (mouseMove > 0 && widgetMove < 0))
                drag->setWidgetGeometry(m_lastWidgetGeometry);
        }
    }
    // Both values are stored for foreign drags as well, and after all corrections, so that the
    // next move compares with what was really shown.
    m_lastMousePoint = mouse;
    m_lastWidgetGeometry = drag->widgetGeometry();
}

void TimelineDragNDropController::updateWidgetsVerticalLocation(DragObject* drag, Point const& mouse,
                                                                int lowest, bool clamped) {
    // At a stop the other records keep the offsets of the previous move, so the block holds its
    // shape relative to the drag widget.
    if (clamped || m_draggedWidgets.empty())
        return;
    MediaPtr const first = anchor();
    MixerController* const mc = m_timelineController->mixerControllerForMedia(first);
    if (snapToTrack(drag, mouse, lowest)) {
        Point const tl = drag->widgetGeometry().topLeft();
        for (std::size_t i = 1; i < m_draggedWidgets.size(); ++i) {
            DraggedWidgetData& record = *m_draggedWidgets[i];
            AdjustableDraggedMediaData const& data = *record.mediaData;
            // After a snap, lowest holds the first clip's track. With the first clip on track 2
            // and an offset of -1, this clip belongs on track 1.
            int const k = lowest + data.trackOffset;
            TrackWidget* track = mc->trackWidget(k);
            Rect const r = mc->trackMediaGlobalGeometry(k);
            // A clip may lie one past the last existing track. The track beneath then lends its
            // height and the inset of its clip area.
            if (!track)
                track = mc->trackWidget(k - 1);
            double const x = m_timelineController->lengthForDuration(data.timeOffset, 0);
            if (!track) {
                // With no neighbouring track either, the clip still follows in time, while its
                // vertical offset and height stay as they were.
                record.relativeLocation.setX(x);
                continue;
            }
            if (!m_trackMediaRects.count(track->index()))
                initializeMediaRectsForTracks(mc, m_trackMediaRects);
            record.rect.setHeight(m_trackMediaRects[track->index()].height());
            // Offsets are kept relative to the drag widget's corner; updateWidgetPositions adds
            // that corner back, so the record stays valid when the widget moves sideways later in
            // the same update.
            record.relativeLocation = Point(x, r.top() + track->mediaYPositionInTrack() - tl.y());
        }
        return;
    }
    // No track is near, so the block floats. The drawers are collapsed before
    // adjustMainWidgetHeight measures the tracks, so that the heights it blends are taken in that
    // state.
    for (MediaPtr const& clip : m_draggedMediaList)
        setEffectsHidden(clip, true);
    int lower = 0;
    double fraction = 0;
    adjustMainWidgetHeight(drag, mouse, mc, lower, fraction);
    int const direction = mc->orientation() == MixerController::BottomUp ? 1 : -1;
    for (auto const& recordPtr : m_draggedWidgets) {
        DraggedWidgetData& record = *recordPtr;
        AdjustableDraggedMediaData const& data = *record.mediaData;
        Rect const g = drag->widgetGeometry();
        Point const tl = g.topLeft();
        double const x = m_timelineController->lengthForDuration(data.timeOffset, 0);
        // Clips that began on another track are blended between their own pair of tracks. Bottom
        // up, with the first clip halfway between tracks 1 and 2 and an offset of 2, this one
        // floats halfway between tracks 3 and 4.
        if (data.initialTrackOffset != 0) {
            Rect const r = rectAtXBetweenTracksOnMixer(record.rect, static_cast<int>(tl.x() + x),
                                                       data.trackOffset + lower,
                                                       data.trackOffset + lower + direction, fraction, mc);
            record.rect.setHeight(r.height());
            record.relativeLocation = Point(x, r.top() - tl.y());
        } else {
            // Clips that began on the first clip's track share its top and height exactly and
            // differ in time and width.
            record.rect =
                Rect(static_cast<int>(x) + g.x(), g.y(), static_cast<int>(record.rect.width()), g.height());
            record.relativeLocation = Point(x, 0);
        }
    }
}

// The index is written just on success; on failure the caller's value and the widget are left as
// they were.
bool TimelineDragNDropController::snapToTrack(DragObject* drag, Point const& mouse, int& trackIndex) {
    MixerController* const mixer = m_timelineController->mixerController();
    for (int b = 0; b < mixer->numberOfTrackGroups(); ++b) {
        TrackWidget* const track = mixer->trackWidget(b);
        if (!track)
            continue;
        Rect const g = track->globalRect();
        // The mouse is compared with the place where it would hold a clip lying on this track.
        // With top 100, inset 10, clip height 60 and a grab fraction of 0.5 the line is 140, and
        // trackSnapPixels to either side still counts. The lowest matching index wins.
        double const line = g.top() + track->mediaYPositionInTrack() + m_grabFraction * track->mediaHeight();
        if (mouse.y() < line - trackSnapPixels || mouse.y() > line + trackSnapPixels)
            continue;
        // While the first clip's drawer is collapsed, its height comes from the stored rects and
        // not from the track widget.
        double const h = !m_draggedMediaList.empty() && areEffectsHidden(m_draggedMediaList.front())
                             ? m_trackMediaRects[b].height()
                             : track->mediaHeight();
        Rect widget = drag->widgetGeometry();
        widget.setHeight(h);
        // The widget is aligned by its bottom edge. With top 100, inset 10, clip height 60 and a
        // widget height of 40 its top is 130 and its bottom 170, the very sum dragObjectOnTrack
        // tests for.
        widget.moveTopTo(g.top() + track->mediaYPositionInTrack() + track->mediaHeight() - h);
        drag->setWidgetGeometry(widget);
        // The height may have changed, so the distance to the mouse is set anew; this keeps the
        // same fraction of the clip under the mouse.
        drag->setYLocationRelativeToMouse(h * m_grabFraction);
        trackIndex = b;
        return true;
    }
    return false;
}

void TimelineDragNDropController::adjustMainWidgetHeight(DragObject* drag, Point const& mouse,
                                                         MixerController* mc, int& lower, double& fraction) {
    // The rects are measured anew on each call, since tracks may have been added or scrolled since
    // the last move. Clearing also drops indices that no longer exist.
    m_trackMediaRects.clear();
    initializeMediaRectsForTracks(mc, m_trackMediaRects);
    double const a = m_grabFraction;
    int const n = mc->numberOfTrackGroups();
    if (n == 0)
        return;
    bool const bottomUp = mc->orientation() == MixerController::BottomUp;
    int height = 0;
    bool matched = false;
    for (int i = 0; i + 1 < n && !matched; ++i) {
        // The pair is ordered by screen position: p is the lower track and q the upper one in both
        // orientations, so the comparison below needs no second form.
        Rect const p = bottomUp ? m_trackMediaRects[i] : m_trackMediaRects[i + 1];
        Rect const q = bottomUp ? m_trackMediaRects[i + 1] : m_trackMediaRects[i];
        int const o = grabLine(p, a);
        int const v = grabLine(q, a);
        // The lower line belongs to the pair and the upper one does not, so a mouse exactly on a
        // line falls into one pair. The condition also rules out equal lines, which would divide
        // by zero.
        if (o >= mouse.y() && mouse.y() > v && o != v) {
            lower = i;
            // With lines at 300 and 200 and the mouse at 275 the fraction is 0.25; track heights
            // of 80 and 40 then give a widget height of 70.
            fraction = (mouse.y() - o) / static_cast<double>(v - o);
            height = static_cast<int>(fraction * (q.height() - p.height()) + p.height());
            matched = true;
        }
    }
    // Outside the pairs the mouse is beyond the last or the first track, and the height is that
    // track's own, unblended. With a single track there are no pairs, and this part decides alone.
    if (!matched) {
        fraction = 0;
        Rect const last = m_trackMediaRects[n - 1];
        int o = grabLine(last, a);
        if ((bottomUp && o >= mouse.y()) || (!bottomUp && o <= mouse.y())) {
            lower = n - 1;
            height = static_cast<int>(last.height());
            fraction = -(mouse.y() - o) / height;
        } else {
            Rect const z = m_trackMediaRects[0];
            o = grabLine(z, a);
            if ((bottomUp && mouse.y() >= o) || (!bottomUp && o >= mouse.y())) {
                lower = 0;
                height = static_cast<int>(z.height());
                fraction = -(mouse.y() - o) / height;
            }
        }
    }
    // A height of zero means that no case gave a usable height, and the widget keeps the one it
    // has.
    if (height == 0)
        return;
    drag->setHeightWidgetGeometry(height);
    drag->setYLocationRelativeToMouse(height * m_grabFraction + 0.5);
}

bool TimelineDragNDropController::dragObjectOnTrack(DragObject* drag, TrackWidget* track) const {
    // The exact comparison holds because snapToTrack computes the bottom edge from the same sum. A
    // widget floating between tracks fails it, and updateDraggedMedia then does not move clips of
    // its own timeline to another track.
    return drag->widgetGeometry().bottom() ==
           track->globalRect().top() + track->mediaYPositionInTrack() + track->mediaHeight();
}

// --- drop zones and widget positions
// ---------------------------------------------------------------------------

void TimelineDragNDropController::updateDropZones() {
    for (auto const& recordPtr : m_draggedWidgets) {
        DraggedWidgetData& record = *recordPtr;
        MediaPtr const& clip = record.mediaData->media;
        TrackPtr const track = trackOf(clip);
        // The zone shows where the model has the clip, not where the mouse is. A clip on no track
        // has no such place, so its zone is hidden but kept for later moves.
        if (!track) {
            if (record.dropZone)
                record.dropZone->hide();
            continue;
        }
        MixerController* const mc = m_timelineController->mixerControllerForMedia(clip);
        Widget* const region = mc->trackRegionWidget();
        // A zone is made on first need, and just for records that ask for one. Being new it may
        // cover the floating widgets, so these are raised right after.
        if (record.showDropZone && !record.dropZone && region) {
            record.dropZone =
                m_timelineController->widgetFactory()->createDropZoneWidget(Rect(0, 0, 0, 0), region);
            raiseDraggedWidgets();
        }
        if (!record.dropZone)
            continue;
        record.dropZone->show();
        TrackWidget* const trackWidget = mc->trackWidget(track);
        if (!trackWidget)
            continue;
        Rect const g = trackWidget->globalRect();
        // The zone is inset evenly: 2 pixels at left and right, 3 at top and bottom. A clip at x
        // 200 with length 90 on a track with top 100 and height 50 gets x 202, width 86, top 103
        // and height 44.
        Rect zone(m_timelineController->globalPositionForTime(clip->trackRange().start()) + 2, g.top() + 3,
                  m_timelineController->lengthForDuration(clip->trackRange().duration(), 0) - 4,
                  g.height() - 6);
        // The rect was built in global coordinates, while a child widget is placed in those of its
        // parent.
        zone.moveTo(region->mapFromGlobal(zone.topLeft()));
        record.dropZone->setGeometry(zone);
    }
}

void TimelineDragNDropController::raiseDraggedWidgets() {
    // The track widgets of the region are opaque: a zone lowered beneath them would never show. It
    // stays above the tracks, and the floating clip widgets go above it.
    if (m_currentDragObject) {
        if (Widget* const widget = m_currentDragObject->widget())
            widget->raise();
    }
    for (auto const& record : m_draggedWidgets) {
        if (record->widget)
            record->widget->raise();
    }
}

void TimelineDragNDropController::updateWidgetPositions(DragObject* drag) {
    Point const tl = drag->widgetGeometry().topLeft();
    for (auto const& recordPtr : m_draggedWidgets) {
        DraggedWidgetData& record = *recordPtr;
        if (!record.widget)
            continue;
        // The stored rect stays global. A copy is mapped into the parent's coordinates for the
        // widget, and a widget without a parent takes the global position as it is.
        record.rect.moveTo(tl.x() + record.relativeLocation.x(), tl.y() + record.relativeLocation.y());
        Rect local = record.rect;
        if (Widget* const parent = record.widget->parent())
            local.moveTo(parent->mapFromGlobal(local.topLeft()));
        record.widget->setGeometry(local);
    }
    // Painting is enabled in a pass of its own, after the whole block has its new geometry, so
    // that the clips do not appear one by one in mixed old and new places.
    for (auto const& record : m_draggedWidgets) {
        if (record->widget)
            record->widget->setUpdatesEnabled(true);
    }
}

// --- autoscroll
// ---------------------------------------------------------------------------------------------------

void TimelineDragNDropController::startScrolling(ScrollTimerPtr& timer,
                                                 std::shared_ptr<ScrollingTimerData>& data, double amount,
                                                 bool vertical) {
    // The timer is made on first need and then reused. Its data object is shared with the caller's
    // member, so an amount set here reaches a timer that is already running. Without a factory
    // there is simply no autoscroll.
    if (!timer) {
        DragController* const controller = dragController();
        AbstractEditorObjectFactory* const factory = controller ? controller->objectFactory() : nullptr;
        if (!factory)
            return;
        data = std::make_shared<ScrollingTimerData>(m_timelineController, 0.0);
        Timer::Callback callback;
        // Both callbacks hold a bare this, so the timer must not fire after the controller is
        // gone.
        if (vertical)
            callback = [this](Timer* t) { scrollVerticallyAutomatically(t); };
        else
            callback = [this](Timer* t) { scrollHorizontallyAutomatically(t); };
        timer.reset(factory->createTimer(autoscrollSeconds, std::move(callback), data));
    }
    data->setScrollAmount(amount);
    // A running timer is not started again; otherwise a steady stream of mouse moves could keep
    // putting off its next step.
    if (!timer->isRunning())
        timer->start();
}

void TimelineDragNDropController::updateAutomaticVerticalScrolling(DragObject* drag) {
    Rect const m = m_timelineController->globalMixerRect();
    Rect const w = drag->widgetGeometry();
    // Scrolling at the upper edge waits until the widget has once been at or below that edge. A
    // drag that comes in from above would otherwise scroll the timeline at once. The lower edge
    // has no such condition.
    if (m.top() > w.top() && m_verticalAutoscrollArmed) {
        startScrolling(m_verticalScrollTimer, m_verticalScrollData, autoscrollStep, true);
    } else if (w.bottom() > m.bottom()) {
        startScrolling(m_verticalScrollTimer, m_verticalScrollData, -autoscrollStep, true);
    } else {
        // This branch is also reached by a widget above the edge that is not armed yet, hence the
        // second test before arming.
        if (w.top() >= m.top())
            m_verticalAutoscrollArmed = true;
        if (m_verticalScrollTimer)
            m_verticalScrollTimer->stopImp();
    }
}

void TimelineDragNDropController::updateAutomaticHorizontalScrolling(DragObject*, Point const& mouse) {
    Rect const m = m_timelineController->globalMixerRect();
    // Sideways the mouse decides and not the widget, which may be far wider than the view. The
    // bands lie inside the area: with a right edge at 900 and a tolerance of 8, scrolling begins
    // beyond 892.
    if (mouse.x() > m.right() - tolerancePixels)
        startScrolling(m_horizontalScrollTimer, m_horizontalScrollData, autoscrollStep, false);
    else if (mouse.x() < m.left() + tolerancePixels)
        startScrolling(m_horizontalScrollTimer, m_horizontalScrollData, -autoscrollStep, false);
    else if (m_horizontalScrollTimer)
        m_horizontalScrollTimer->stopImp();
}

void TimelineDragNDropController::scrollVerticallyAutomatically(Timer* timer) {
    auto const data = std::dynamic_pointer_cast<ScrollingTimerData>(timer->timerData());
    if (!data)
        return;
    // The step captures the local data by reference, so runTimerStep has to run it before this
    // method returns.
    runTimerStep([&] { m_timelineController->mixerController()->scrollVertically(data->scrollAmount); });
}

void TimelineDragNDropController::scrollHorizontallyAutomatically(Timer* timer) {
    auto const data = std::dynamic_pointer_cast<ScrollingTimerData>(timer->timerData());
    if (!data)
        return;
    runTimerStep([&] { m_timelineController->scrollBy(static_cast<int>(data->scrollAmount)); });
}

} // namespace VtEditor
