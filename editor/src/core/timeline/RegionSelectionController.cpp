/*
 * Turns mouse gestures on the timeline into a selection: a plain drag over the tracks selects the
 * clips it touches, a Shift drag picks a time span on whole tracks, a ruler drag picks one on all
 * tracks, and a double click takes the gap between clips. A press stores the anchor and arms the
 * drag, dragFrom() makes the area widget and keeps m_currentRange, and the release commits that
 * range as m_currentRegion. After that the area widget's own events move or resize the region.
 * observerUpdate() keeps the area widget in step with the shared selection.
 */
#include "editor/core/timeline/RegionSelectionController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/selection/SelectedRegion.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/AreaSelectionWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace VtEditor {

namespace {

// A drag shorter than this from the press draws nothing.
constexpr double kDragThresholdPixels = 9.0;
// A press within this of an end of the area widget grabs that end.
constexpr double kEdgeGrabPixels = 4.0;
// Narrower area widgets move as a whole wherever they are grabbed.
constexpr double kMinimumWidthForEdges = 8.0;
constexpr double kSnapPixels = 8.0;
// The shortest region an edge drag leaves.
constexpr double kMinimumRegionPixels = 4.0;

// The same start and end over every track of the timeline, as if begun above the top track.
std::shared_ptr<SelectedRegion const>
selectRegionOnAllTracks(TimelineControllerInterface* timeline,
                        std::shared_ptr<SelectedRegion const> const& region) {
    if (!region)
        return nullptr;
    std::vector<SelectedRegion::TrackPtr> tracks;
    if (MixerController* mixer = timeline->mixerController()) {
        for (int i = 0; i < mixer->numberOfTrackGroups(); ++i)
            tracks.push_back(mixer->trackAtIndex(i));
    }
    // Regions are const once made, so widening one means making another with the same times; the
    // tracks it had are not carried over.
    return std::make_shared<SelectedRegion const>(region->start(), region->end(), std::move(tracks), true);
}

// The playhead follows an edge being dragged without the view scrolling after it.
void updatePlayheadTime(TimelineControllerInterface* timeline, long long t) {
    timeline->setIgnorePlayheadUpdates(true);
    if (auto const playhead = timeline->playheadData())
        playhead->setPlayheadTime(t);
    timeline->setIgnorePlayheadUpdates(false);
}

// The process's widget factory, or the timeline's where no editor-object factory offers one.
AbstractWidgetFactory* widgetFactoryFor(TimelineControllerInterface* timeline) {
    AbstractEditorObjectFactory* const objects = EditorObjectFactory::instance();
    AbstractWidgetFactory* const installed = objects ? objects->widgetFactory() : nullptr;
    return installed ? installed : timeline->widgetFactory();
}

bool sameClips(std::list<std::shared_ptr<VtMediaLib::Media const>> const& a,
               std::list<std::shared_ptr<VtMediaLib::Media const>> const& b) {
    // Order counts: the same clips in another order are a different list. Giving both ends lets
    // lists of unequal length compare as different.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

RegionSelectionController::RegionSelectionController(
    TimelineControllerInterface* timeline, std::shared_ptr<VtMediaLib::CommandHistory const> commandHistory)
    : m_timeline(timeline), m_widgetFactory(widgetFactoryFor(timeline)),
      m_commandHistory(std::move(commandHistory)), m_observedSelection(m_timeline->selectedObjects()) {
    // The selection attached to is kept, so that the destructor detaches from that same one
    // whatever the timeline hands out by then.
    if (m_observedSelection)
        m_observedSelection->attach(this);
}

// The area widget belongs to the widget tree by now, which deletes it with the track region.
RegionSelectionController::~RegionSelectionController() {
    if (m_observedSelection)
        m_observedSelection->detach(this);
}

std::shared_ptr<ZuSelectedObjects> RegionSelectionController::selection() const {
    return m_timeline->selectedObjects();
}

bool RegionSelectionController::selectionMode(MouseEvent* event) const {
    return !regionMode(event);
}

bool RegionSelectionController::regionMode(MouseEvent* event) const {
    // This is the Shift key at the time of the event. m_regionMode holds what it was at the press,
    // and that decides how a drag continues.
    return (event->modifiers() & ShiftModifier) != 0;
}

// --- gestures on the track area and the ruler --------------------------------------------------------

bool RegionSelectionController::mousePressEvent(DecoratedWidget* widget, MouseEvent* event) {
    pressAt(widget->mapToGlobal(event->pos()), event);
    return true;
}

void RegionSelectionController::mouseDragEvent(DecoratedWidget* widget, MouseEvent* event) {
    dragFrom(widget, event, &RegionSelectionController::updateRegionAndSelectionForTrackRegionDrag);
}

void RegionSelectionController::mouseReleaseEvent(DecoratedWidget*, MouseEvent*) {
    // pressAt() has already selected the region of a double or triple click; going on could delete
    // its area widget.
    if (m_multiClick)
        return;
    std::vector<TrackPtr> tracks;
    bool above = true;
    MixerController* mixer = m_timeline->mixerController();
    if (m_regionMode && m_areaWidget && mixer) {
        Rect const band = m_areaWidget->geometry();
        for (int i = 0; i < mixer->numberOfTrackGroups(); ++i) {
            TrackWidget* const trackWidget = mixer->trackWidget(i);
            if (!trackWidget)
                continue;
            double const top = topInAreaParent(trackWidget);
            double const height = trackWidget->height();
            // Only tracks that the band covers in full are taken. updateZonepicking() has widened
            // the band to whole tracks during the drag, so these are the ones the drag touched.
            if (band.y() <= top && band.bottom() >= top + height)
                tracks.push_back(mixer->trackAtIndex(i));
            // One track that starts at or above the band's top is enough to clear this: with the
            // top track at y 30, a band from 0 keeps it and a band from 30 clears it.
            if (band.y() >= top)
                above = false;
        }
    }
    // After a plain drag `tracks` is empty, so this only removes the band and leaves the clips
    // selected.
    selectTrackRegion(tracks, above);
    m_timeline->hideGuides();
}

bool RegionSelectionController::mousePressEvent(PlayheadTrackWidget* widget, MouseEvent* event) {
    Point const global = widget->mapToGlobal(event->pos());
    pressAt(global, event);
    // Replaces the range that pressAt() has just stored, so that a press before the start of the
    // timeline counts as time 0.
    long long const t = std::max(0LL, m_timeline->timeForGlobalPosition(global.x()));
    m_leadingEdgeTime = t;
    m_currentRange = VtMediaLib::Range<long long>(t, 0);
    return true;
}

void RegionSelectionController::mouseDragEvent(PlayheadTrackWidget* widget, MouseEvent* event) {
    dragFrom(widget, event, &RegionSelectionController::updateRegionAndSelectionForPlayheadTrackDrag);
}

void RegionSelectionController::mouseReleaseEvent(PlayheadTrackWidget*, MouseEvent*) {
    // A ruler drag takes all tracks whatever the pointer's height. A click without a drag left the
    // range with no length, and then the band is only removed.
    selectTrackRegion(allTracksOfMixer(), true);
    m_timeline->hideGuides();
}

void RegionSelectionController::pressAt(Point const& global, MouseEvent* event) {
    // Forgotten together with the selection, so that a new drag over the same clips selects them
    // again and is not taken for no change.
    m_lastMedia.clear();
    m_multiClick = false;
    if (!regionMode(event))
        selection()->deselectAll();

    if (event->clickCount() < 2) {
        m_pressPoint = m_parentWidget ? m_parentWidget->mapFromGlobal(global) : global;
        m_pressTime = m_timeline->timeForGlobalPosition(global.x());
        m_currentRange = VtMediaLib::Range<long long>(m_pressTime, 0);
        // dragFrom() makes a band only when there is none, so the one of the last region has to go
        // here.
        deleteAreaWidget();
        // A press at x 0 or left of it does not arm the drag, and without that dragFrom() makes no
        // band.
        if (m_pressPoint.x() > 0)
            m_dragArmed = true;
        m_regionMode = regionMode(event);
        return;
    }

    // The second click takes the gap under the pointer, and a further click widens that same gap
    // to all tracks. This works because m_currentRegion outlives the deselection above. If the
    // second click found no gap, the region is null and stays null.
    if (event->clickCount() == 2)
        m_currentRegion = gapRegionAt(global);
    else
        m_currentRegion = selectRegionOnAllTracks(m_timeline, m_currentRegion);

    if (m_currentRegion) {
        selection()->deselectAll();
        selection()->selectObject(m_currentRegion);
        m_multiClick = true;
    }
}

// The stretch between the clips around the pointer on the track under it, from 0 before the first.
std::shared_ptr<SelectedRegion const> RegionSelectionController::gapRegionAt(Point const& global) const {
    MixerController* mixer = m_timeline->mixerController();
    if (!mixer)
        return nullptr;
    for (int i = 0; i < mixer->numberOfTrackGroups(); ++i) {
        if (!mixer->trackGlobalGeometry(i).contains(global))
            continue;
        TrackPtr const track = mixer->trackAtIndex(i);
        if (!track)
            continue;
        long long const t = m_timeline->timeForGlobalPosition(global.x());
        long long previousEnd = 0;
        for (auto it = track->mediaBegin(); it != track->mediaEnd(); ++it) {
            VtMediaLib::Range<long long> const range = it->second->trackRange();
            // With clips at 100 to 200 and 300 to 400, t 50 gives 0 to 100 and t 250 gives 200 to
            // 300. A t on a clip or exactly on its edge, such as 200, gives nothing, and neither
            // does t 0.
            if (t > previousEnd && t < range.start())
                return std::make_shared<SelectedRegion const>(std::max(previousEnd, 0LL),
                                                              std::max(range.start(), 0LL),
                                                              std::vector<TrackPtr>{track}, false);
            previousEnd = range.end();
        }
        // Behind the last clip there is no gap, as nothing ends it. The track under the pointer
        // decides, and no other is tried.
        return nullptr;
    }
    return nullptr;
}

void RegionSelectionController::dragFrom(Widget* widget, MouseEvent* event, RectUpdate update) {
    MixerController* mixer = m_timeline->mixerController();
    Widget* const trackRegion = mixer ? mixer->trackRegionWidget() : m_parentWidget;
    Point const global = widget->mapToGlobal(event->pos());
    Point const local = trackRegion ? trackRegion->mapFromGlobal(global) : global;

    // The travel counts in both directions together: 6 pixels across and 6 down make about 8.5 and
    // draw nothing, 7 and 7 make about 9.9 and do. If Shift goes down only after the press and
    // before that point, neither mode fits and no band is made.
    if (m_dragArmed && !m_areaWidget && (selectionMode(event) || m_regionMode) &&
        std::hypot(local.x() - m_pressPoint.x(), local.y() - m_pressPoint.y()) > kDragThresholdPixels) {
        createAreaWidget(trackRegion);
        if (m_regionMode)
            m_areaWidget->setShowRegion(true);
    }
    if (!m_areaWidget)
        return;

    long long const now = m_timeline->timeForGlobalPosition(global.x());
    bool const leftwards = now <= m_pressTime;
    long long lo = std::min(now, m_pressTime);
    long long hi = std::max(now, m_pressTime);
    if (m_regionMode) {
        // Only the end under the pointer snaps; the pressed end stays put. The playhead is left
        // out as a guide because it is moved along with this very edge below.
        long long const snapped = snap(VtMediaLib::Range<long long>(now, 0), now, event->modifiers(), true);
        if (leftwards)
            lo = snapped;
        else
            hi = snapped;
        // Applied after the snap, so that no guide carries the region past the end of the
        // timeline.
        hi = std::min(hi, timelineEndTime());
    }
    lo = std::max(lo, 0LL);
    m_currentRange = VtMediaLib::Range<long long>(lo, hi - lo);
    m_leadingEdgeTime = leftwards ? lo : hi;

    // The x values are computed back from the times, so the band shows the clamped and snapped
    // range and not the bare pointer; the y values come straight from the press and the pointer.
    double const x1 = m_timeline->positionForTime(lo);
    double const x2 = m_timeline->positionForTime(hi);
    double const top = std::min(m_pressPoint.y(), local.y());
    double const height = std::max(m_pressPoint.y(), local.y()) - top;
    Rect localRect(x1, top, x2 - x1, height);
    Widget* const areaParent = m_areaWidget->parent();
    Point const globalOrigin = areaParent ? areaParent->mapToGlobal(Point(x1, top)) : Point(x1, top);
    // The update gets the rectangle twice: the local one to return as the band's geometry, the
    // global one to find the clips under it.
    Rect const globalRect(globalOrigin.x(), globalOrigin.y(), x2 - x1, height);

    // Has to come before the update, which changes the selection. While selection mode is on,
    // observerUpdate() takes the band for one still being dragged and does not delete it when the
    // selection is empty.
    m_areaWidget->setSelectionMode(true);
    localRect = (this->*update)(localRect, globalRect);
    m_areaWidget->setGeometry(localRect);

    if (m_regionMode)
        updatePlayheadTime(m_timeline, m_leadingEdgeTime);
}

Rect RegionSelectionController::updateRegionAndSelectionForTrackRegionDrag(Rect const& local,
                                                                           Rect const& global) {
    MediaList clips;
    if (MixerController* mixer = m_timeline->mixerController())
        mixer->mediaIntersectingGlobalRect(global, clips);
    // In region mode the clips found stay unselected, since the band picks tracks.
    if (m_regionMode)
        return updateZonepicking(local, global);
    updateMediaSelection(clips);
    return local;
}

Rect RegionSelectionController::updateRegionAndSelectionForPlayheadTrackDrag(Rect const& local, Rect const&) {
    Rect band = local;
    Widget* const areaParent = m_areaWidget ? m_areaWidget->parent() : nullptr;
    // Only the horizontal span of the drag counts on the ruler; the band fills its parent's
    // height.
    band.setY(0);
    band.setHeight(areaParent ? areaParent->height() : 0);
    return band;
}

Rect RegionSelectionController::updateZonepicking(Rect const& local, Rect const&) {
    selection()->deselectAll();
    // Widens the band to whole tracks, the top in the first loop and the bottom in the second.
    // With tracks at 0 to 50 and 50 to 100, a band from 30 to 90 becomes 0 to 100.
    Rect band = local;
    MixerController* mixer = m_timeline->mixerController();
    int const groups = mixer ? mixer->numberOfTrackGroups() : 0;
    if (!m_areaWidget)
        throw std::runtime_error("Attempting to access NULL selection widget.");

    bool startsAboveAllTracks = true;
    for (int i = 0; i < groups; ++i) {
        TrackWidget* const trackWidget = mixer->trackWidget(i);
        if (!trackWidget)
            throw std::runtime_error("Attempting to select media on NULL track.");
        double const top = topInAreaParent(trackWidget);
        double const height = trackWidget->height();
        if (band.y() >= top)
            startsAboveAllTracks = false;
        if (top <= band.y() && band.y() < top + height)
            band.setY(top);
    }
    // A band begun above the top track is drawn from 0, which mouseReleaseEvent() then reads as a
    // region that starts above the tracks.
    if (startsAboveAllTracks)
        band.setY(0);
    // Needs a pass of its own, because the height is measured from the band's top and that must be
    // final.
    for (int i = 0; i < groups; ++i) {
        TrackWidget* const trackWidget = mixer->trackWidget(i);
        if (!trackWidget)
            throw std::runtime_error("Attempting to select media on NULL track.");
        double const top = topInAreaParent(trackWidget);
        double const height = trackWidget->height();
        if (top <= band.bottom() && band.bottom() < top + height)
            band.setHeight(top + height - band.y());
    }
    return band;
}

void RegionSelectionController::updateMediaSelection(MediaList const& clips) {
    // A drag sends many moves over the same clips, so the selection is set only when the list has
    // changed.
    if (!sameClips(clips, m_lastMedia)) {
        selection()->setSelectedMedia(std::vector<MediaPtr>(clips.begin(), clips.end()));
        m_lastMedia = clips;
    }
    if (!m_areaWidget)
        throw std::runtime_error("Attempting to update region selection with no selection widget.");
    m_areaWidget->setShowRegion(false);
}

void RegionSelectionController::selectTrackRegion(std::vector<TrackPtr> const& tracks, bool aboveTopTrack) {
    // Without tracks or without length there is no region to commit, as after a click or a plain
    // drag, and the band is removed instead.
    if (!tracks.empty() && m_currentRange.duration() != 0) {
        auto const region = std::make_shared<SelectedRegion const>(std::max(m_currentRange.start(), 0LL),
                                                                   std::max(m_currentRange.end(), 0LL),
                                                                   tracks, aboveTopTrack);
        // Stored before the selection changes, because observerUpdate() looks for m_currentRegion
        // in the selection.
        m_currentRegion = region;
        // The clamping can make both ends meet: a range from -50 to -10 becomes 0 to 0. Such a
        // region is stored but not selected.
        if (region->end() > region->start()) {
            selection()->deselectAll();
            selection()->selectObject(region);
            if (m_areaWidget) {
                // Switched off only now, because until here it kept observerUpdate() from deleting
                // the band while the selection was empty. From here on the band stands for the
                // committed region, and its mouse events come to this controller.
                m_areaWidget->setSelectionMode(false);
                m_areaWidget->setController(this);
            }
        }
        m_dragArmed = false;
        return;
    }
    deleteAreaWidget();
    m_dragArmed = false;
}

// --- following the selection ------------------------------------------------------------------------

void RegionSelectionController::observerUpdate() {
    // There are three cases. The band of a committed region goes when the region is no longer
    // selected and is laid out again when it is. A band still being dragged follows
    // m_currentRange. Where there is no band but the region is selected, one is made.
    auto const current = selection();
    bool const regionSelected = m_currentRegion && current && current->isObjectSelected(m_currentRegion);
    if (m_areaWidget && !m_areaWidget->selectionMode()) {
        if (!regionSelected) {
            deleteAreaWidget();
            return;
        }
        resizeAreaSelectionWidget();
        return;
    }
    if (m_areaWidget) {
        Rect band = m_areaWidget->geometry();
        // Only x and width are computed again from the range; y and height belong to the drag.
        band.setX(m_timeline->positionForTime(m_currentRange.start()));
        band.setWidth(m_timeline->lengthForDuration(m_currentRange.duration(), 0));
        m_areaWidget->setGeometry(band);
        return;
    }
    if (regionSelected) {
        // This gives a band to regions chosen without a drag, such as by a double click or by
        // selectRegionOnTrackRange().
        createAreaWidget(m_parentWidget);
        m_areaWidget->setShowRegion(true);
        m_areaWidget->setController(this);
        resizeAreaSelectionWidget();
    }
}

void RegionSelectionController::resizeEvent(Widget* widget, Size const& newSize) {
    // The widget's own geometry serves as the old size. A change of width alone does nothing here,
    // as the tracks' places set only the band's top and height.
    if (m_areaWidget && widget && widget->geometry().height() != newSize.height())
        resizeAreaSelectionWidget();
}

void RegionSelectionController::resizeAreaSelectionWidget() {
    if (!m_currentRegion || !m_areaWidget)
        return;
    Rect band = m_areaWidget->geometry();
    band.setX(m_timeline->positionForTime(m_currentRegion->start()));
    band.setWidth(m_timeline->lengthForDuration(m_currentRegion->end() - m_currentRegion->start(), 0));
    // The large value lies below all tracks, so that the first track's top replaces it. With
    // tracks at 50 to 90 and 90 to 150 the band runs from 50 to 150; a region that starts above
    // the top track keeps 0 and runs from 0 to 150.
    double top = m_currentRegion->aboveTopTrack() ? 0.0 : 1e10;
    double bottom = 0.0;
    if (MixerController* mixer = m_timeline->mixerController()) {
        for (auto const& track : m_currentRegion->tracks()) {
            TrackWidget* const trackWidget = mixer->trackWidget(track);
            if (!trackWidget)
                continue;
            double const y = topInAreaParent(trackWidget);
            top = std::min(top, y);
            bottom = std::max(bottom, y + trackWidget->height());
        }
    }
    band.setY(top);
    band.setHeight(bottom - top);
    m_areaWidget->setGeometry(band);
}

// --- the area widget of the committed region ----------------------------------------------------------

bool RegionSelectionController::mousePressEvent(AreaSelectionWidget* widget, MouseEvent* event) {
    m_resizeStart = false;
    m_resizeEnd = false;
    // Each move is computed from the region at the press and the whole travel since then, so that
    // rounding and snapping do not add up from move to move.
    if (m_currentRegion)
        m_pressRegionRange = m_currentRegion->range();
    // Kept in global coordinates, because the widget moves during the drag and its own coordinates
    // move with it.
    m_pressPoint = widget->mapToGlobal(event->pos());
    double const width = widget->geometry().width();
    // On a band 100 wide, x up to 4 takes the start, x from 96 the end, and anything between moves
    // the whole. A band must be wider than 8, so the two edge zones cannot overlap and at most one
    // flag is set.
    if (width > kMinimumWidthForEdges && event->pos().x() <= kEdgeGrabPixels)
        m_resizeStart = true;
    if (width > kMinimumWidthForEdges && event->pos().x() >= width - kEdgeGrabPixels)
        m_resizeEnd = true;
    return true;
}

void RegionSelectionController::mouseDragEvent(AreaSelectionWidget* widget, MouseEvent* event) {
    if (!m_currentRegion)
        return;
    long long const ps = m_pressRegionRange.start();
    long long const pd = m_pressRegionRange.duration();
    long long const pe = ps + pd;
    long long const delta =
        m_timeline->durationForLength(widget->mapToGlobal(event->pos()).x() - m_pressPoint.x());
    long long const minimum = m_timeline->durationForLength(kMinimumRegionPixels);
    long const modifiers = event->modifiers();

    long long start = 0;
    long long duration = 0;
    if (m_resizeStart) {
        long long s = std::max(0LL, ps + delta);
        // Leaves at least the time of 4 pixels before the snap: with a region from 1000 to 2000
        // and a minimum of 50, the start stops at 1950.
        s = std::min(s, pe - minimum);
        s = snap(VtMediaLib::Range<long long>(s, 0), s, modifiers, true);
        start = s;
        duration = pe - s;
        updatePlayheadTime(m_timeline, s);
    } else if (m_resizeEnd) {
        long long e = std::max(pe + delta, ps + minimum);
        e = snap(VtMediaLib::Range<long long>(e, 0), e, modifiers, true);
        // After the snap, so the timeline's end has the last word over a guide.
        e = std::min(e, timelineEndTime());
        start = ps;
        duration = e - ps;
        updatePlayheadTime(m_timeline, e);
    } else {
        long long s = std::max(0LL, ps + delta);
        // The whole length is offered for snapping, and the playhead counts as a guide, since
        // moving the region does not move the playhead.
        s = snap(VtMediaLib::Range<long long>(s, pd), s, modifiers, false);
        long long const end = timelineEndTime();
        // Stops the region at the end of the timeline without shortening it: with an end at 1000
        // and a length of 300 it starts no later than 700.
        if (s + pd >= end)
            s = end - pd;
        start = s;
        duration = pd;
    }

    m_currentRegion = std::make_shared<SelectedRegion const>(
        start, start + duration, m_currentRegion->tracks(), m_currentRegion->aboveTopTrack());
    // Detached while empty, so that the momentary empty selection does not delete the area widget.
    auto const current = selection();
    current->detach(this);
    current->deselectAll();
    current->attach(this);
    // The observer is attached again before this, so that this one change lays the band out.
    // m_currentRegion already holds the new region, so observerUpdate() finds it selected.
    current->selectObject(m_currentRegion);
}

void RegionSelectionController::mouseReleaseEvent(AreaSelectionWidget*, MouseEvent*) {
    m_timeline->hideGuides();
}

Cursor* RegionSelectionController::cursorWithName(std::string const& name) {
    AbstractWidgetFactory* factory = m_timeline->widgetFactory();
    return factory ? factory->cursorWithName(name) : nullptr;
}

bool RegionSelectionController::isSelectedRegionEmpty() const {
    return !m_currentRegion || m_currentRegion->isEmpty();
}

void RegionSelectionController::deleteRegion(bool ripple) {
    // Works on the whole selection and not on m_currentRegion alone.
    SelectedObjectDeletor deletor(m_timeline->project(), selection(), ripple);
    selection()->applyOperatorToSelectedObjects(deletor);
}

// --- setting the region from the ruler, the keyboard and the edit menu ---------------------------------

long long RegionSelectionController::leadingEdgeTime(long long) const {
    // The argument is not used. The answer is the end that moved in the last drag, or the time of
    // the last ruler press if no drag followed.
    return m_leadingEdgeTime;
}

void RegionSelectionController::selectTimes(long long anchor, long long t) {
    // The anchor is kept like that of a mouse press, so that updateRegionToTime() can go on from
    // it.
    m_pressTime = anchor;
    m_regionMode = true;
    long long const start = std::min(anchor, t);
    // The start plus the distance is the later of the two times: anchor 500 and t 200 give 200 to
    // 500. The end is then held to the timeline's end.
    long long const end = std::min(start + std::llabs(t - anchor), timelineEndTime());
    m_currentRange = VtMediaLib::Range<long long>(start, end - start);
    // This region has no tracks and only carries the clamped times into selectRegionOnAllTracks().
    auto const region = std::make_shared<SelectedRegion const>(std::max(start, 0LL), std::max(end, 0LL),
                                                               std::vector<TrackPtr>{}, true);
    m_currentRegion = selectRegionOnAllTracks(m_timeline, region);
    selection()->selectObject(m_currentRegion);
    observerUpdate();
}

void RegionSelectionController::updateRegionToTime(long long t) {
    if (!m_currentRegion)
        return;
    m_regionMode = true;
    long long const s = m_currentRegion->start();
    long long const e = m_currentRegion->end();
    long long const anchor = m_pressTime;
    long long start = 0;
    long long end = 0;
    // An end that lies on the anchor stays fixed and the other goes to t, even across the anchor:
    // with anchor 500 and a region from 500 to 800, t 300 gives 300 to 500.
    if (s == anchor || e == anchor) {
        start = std::min(anchor, t);
        end = std::max(anchor, t);
    } else if ((s + e) / 2 >= t) {
        // With no end on the anchor, the side of the middle that t lies on decides which end
        // moves. For a region from 200 to 800 the middle is 500, so t 400 gives 400 to 800 and t
        // 600 gives 200 to 600; exactly 500 moves the start.
        start = t;
        end = e;
    } else {
        start = s;
        end = t;
    }
    end = std::min(end, timelineEndTime());
    auto const region = std::make_shared<SelectedRegion const>(std::max(start, 0LL), std::max(end, 0LL),
                                                               std::vector<TrackPtr>{}, true);
    m_currentRegion = selectRegionOnAllTracks(m_timeline, region);
    selection()->deselectAll();
    selection()->selectObject(m_currentRegion);
    observerUpdate();
}

void RegionSelectionController::adjustRegionSelection(long long from, long long to, long long step) {
    if (!m_areaWidget) {
        MixerController* mixer = m_timeline->mixerController();
        createAreaWidget(mixer ? mixer->trackRegionWidget() : m_parentWidget);
        m_areaWidget->setShowRegion(true);
        m_currentRange = VtMediaLib::Range<long long>(std::min(from, to), std::llabs(to - from));
    } else {
        long long const s = m_currentRange.start();
        long long const e = m_currentRange.end();
        // A `to` exactly one step from an end moves that end. With a range from 100 to 200 and a
        // step of 10, 110 gives 110 to 200, 90 gives 90 to 200, and 210 gives 100 to 210. Any
        // other `to` starts over with `from` and `to`. The start is tested first, so it moves when
        // both ends would fit.
        if (to == s + step || to == s - step)
            m_currentRange = VtMediaLib::Range<long long>(to, e - to);
        else if (to == e + step || to == e - step)
            m_currentRange = VtMediaLib::Range<long long>(s, to - s);
        else
            m_currentRange = VtMediaLib::Range<long long>(std::min(from, to), std::llabs(to - from));
    }
    // Commits the range at once, as a release would. If the range has shrunk to no length, the
    // band is deleted.
    selectTrackRegion(allTracksOfMixer(), true);
}

void RegionSelectionController::selectRegionOnTrackRange(long long start, long long end,
                                                         VtMediaLib::Range<int> const& tracks) {
    // The tracks first: an index the mixer does not have throws before the selection changes.
    std::vector<TrackPtr> chosen;
    auto const project = m_timeline->project();
    auto const mixer = project ? project->timeline()->mixer(Veltrano::unifiedMixerName()) : nullptr;
    if (mixer) {
        // The last index is included: a range that starts at 2 with duration 1 takes tracks 2 and
        // 3, and duration 0 takes track 2 alone.
        for (int i = tracks.start(); i <= tracks.start() + tracks.duration(); ++i)
            chosen.push_back(mixer->trackAtIndex(static_cast<unsigned>(i)));
    }
    selection()->deselectAll();
    // Must be in place before the region is selected, since observerUpdate() then looks for it to
    // make the band.
    m_currentRegion = std::make_shared<SelectedRegion const>(std::max(start, 0LL), std::max(end, 0LL),
                                                             std::move(chosen), false);
    selection()->selectObject(m_currentRegion);
}

// --- helpers ---------------------------------------------------------------------------------------------

double RegionSelectionController::topInAreaParent(Widget const* widget) const {
    Point const global = widget->mapToGlobal(Point(0, 0));
    // Without a band, m_parentWidget stands in, as it is the parent that observerUpdate() gives to
    // a new one.
    Widget* const areaParent = m_areaWidget ? m_areaWidget->parent() : m_parentWidget;
    return areaParent ? areaParent->mapFromGlobal(global).y() : global.y();
}

std::vector<RegionSelectionController::TrackPtr> RegionSelectionController::allTracksOfMixer() const {
    std::vector<TrackPtr> tracks;
    MixerController* mixerController = m_timeline->mixerController();
    auto const mixer = mixerController ? mixerController->mixer() : nullptr;
    if (!mixer)
        return tracks;
    // Counts the mixer's own tracks, whereas selectRegionOnAllTracks() goes by the mixer
    // controller's track groups.
    for (int i = 0; i < mixer->numTracks(); ++i)
        tracks.push_back(mixer->trackAtIndex(static_cast<unsigned>(i)));
    return tracks;
}

void RegionSelectionController::createAreaWidget(Widget* parent) {
    // Starts empty, and the callers give it its geometry. They call this only when there is no
    // band, because the old pointer is overwritten.
    m_areaWidget = m_widgetFactory->createAreaSelectionWidget(Rect(0, 0, 0, 0), parent);
    m_areaWidget->show();
}

void RegionSelectionController::deleteAreaWidget() {
    // The track region may have taken it along already.
    if (m_areaWidget && Widget::isLiveWidget(m_areaWidget))
        Widget::deleteWidget(m_areaWidget);
    m_areaWidget = nullptr;
}

long long RegionSelectionController::snap(VtMediaLib::Range<long long> const& range, long long time,
                                          long modifiers, bool ignorePlayhead) const {
    // The 8 pixels are turned into time on each call, so the reach of a guide stays the same on
    // the screen at any zoom.
    return m_timeline->snapRangeToGuides(range, time, m_timeline->durationForLength(kSnapPixels), modifiers,
                                         selection(), ignorePlayhead, {});
}

long long RegionSelectionController::timelineEndTime() const {
    auto const project = m_timeline->project();
    // Without a project this is 0, which as an upper bound leaves no room for a region.
    return project ? project->timeline()->endTime() : 0;
}

} // namespace VtEditor
