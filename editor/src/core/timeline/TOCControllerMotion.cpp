// The marker rail over time: opening and closing with the markers' animation, the entry under the
// pointer, redraws on selection and playback, thumbnails after edits, and clip drags.
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TOCEntryWidget.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "editor/core/widgets/TOCMarkerWidget.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "engine/playback/SharedPlayState.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <limits>

namespace VtEditor {

using namespace VtMediaLib;

// ----- opening and closing ---------------------------------------------------------------------------

void TOCController::TOCStateChanged(std::shared_ptr<SharedValue<bool> const> const& open) {
    // A missing value counts as closed.
    if (open && open->value)
        showTOC();
    else
        hideTOC();
}

void TOCController::showTOC() {
    // The lines made while the rail was closed are shown together with their layer: shown one by one,
    // each would have the platform look for the widget under the pointer through all the others.
    bool const regroup = m_linesLayer && !m_linesLayer->isHidden();
    // A layer that is hidden already is left alone here and also stays hidden at the end.
    if (regroup)
        m_linesLayer->hide();
    for (auto const& [keyFrame, group] : m_allEntryGroups) {
        if (!group->line)
            continue;
        group->line->show();
        group->line->fadeIn(kFade, 1.0);
    }
    if (regroup)
        m_linesLayer->show();
}

// Only the lines fade here; the markers are moved by animateTOCMarkers and relocateMarkerWidgets.
void TOCController::hideTOC() {
    for (auto const& [keyFrame, group] : m_allEntryGroups)
        if (group->line)
            group->line->fadeOut(kFade);
}

// Places each marker for one step of the animation, with fraction 0 at its starting height and 1
// at its target. isOpen() gives the direction, so the state has to be switched before the first
// step. All heights are compared in global coordinates, because the rails and the track have
// different parents.
void TOCController::animateTOCMarkers(double fraction, Widget* timelineWidget) {
    if (!timelineWidget)
        return;
    bool const opening = isOpen();
    Widget* const playheadTrack = m_playheadTrack;
    for (auto const& [keyFrame, group] : m_allEntryGroups) {
        TOCMarkerWidget* const marker = group->marker;
        if (!marker)
            continue;
        // On the first step the marker moves over to timelineWidget without a visible jump, and
        // its global height is stored as the start. Later steps find the parent already set, so
        // the start stays fixed and the movement doesn't feed on its own result.
        if (marker->parent() != timelineWidget) {
            Point const global = marker->parent()
                                     ? marker->parent()->mapToGlobal(marker->geometry().topLeft())
                                     : marker->geometry().topLeft();
            marker->setParent(timelineWidget);
            Point const local = timelineWidget->mapFromGlobal(global);
            marker->setGeometry(Rect(local.x(), local.y(), marker->width(), marker->height()));
            m_markerStartY[marker] = global.y();
        }
        double const start =
            m_markerStartY.count(marker) ? m_markerStartY[marker] : marker->mapToGlobal(Point()).y();
        auto const* clip = dynamic_cast<Media const*>(group->owner.get());
        double target;
        bool holdsBelow = false;
        if (clip) {
            Widget* const rail = clipMarkerRail(std::dynamic_pointer_cast<Media const>(group->owner));
            if (!rail)
                continue;
            // When opening, the target is the top of the rail. When closing, it is half a marker
            // above the top of the playhead track, matching where relocateMarkerWidgets puts it;
            // without a track, the marker stays at its start.
            target = opening
                         ? rail->mapToGlobal(Point(0, 0)).y()
                         : (playheadTrack ? playheadTrack->mapToGlobal(Point(0, -marker->height() / 2)).y()
                                          : start);
            // Global y grows downwards, so this is a clip marker that starts lower than its rail.
            // It waits there instead of travelling up.
            holdsBelow = opening && start > target;
        } else {
            target = opening
                         ? m_markerRail->mapToGlobal(Point(0, 0)).y()
                         : (playheadTrack ? playheadTrack->mapToGlobal(Point(0, -marker->height() / 2)).y()
                                          : start);
        }
        // From a start of 200 to a target of 100, a fraction of 0.25 gives 175.
        double const y = holdsBelow ? start : start + (target - start) * fraction;
        Point const global(marker->mapToGlobal(Point(0, 0)).x(), y);
        Point const local = timelineWidget->mapFromGlobal(global);
        Rect geometry = marker->geometry();
        geometry.moveTo(geometry.x(), local.y());
        marker->setGeometry(geometry);
    }
}

// Puts the markers at their final places and under their final parents, which ends what
// animateTOCMarkers began: on the rails when open, on the playhead track when closed.
void TOCController::relocateMarkerWidgets() {
    bool const open = isOpen();
    for (auto const& [keyFrame, group] : m_allEntryGroups) {
        TOCMarkerWidget* const marker = group->marker;
        if (!marker)
            continue;
        auto const clip = std::dynamic_pointer_cast<Media const>(group->owner);
        Widget* const reference = clip ? clipMarkerRail(clip) : m_markerRail;
        if (!reference)
            continue; // a clip without widget: its marker stays where it is
        double const size = marker->height();
        // Centres the marker on its time, with half a unit added: a position of 100 and a size of
        // 15 give 93.
        double x = positionOf(ownerTime(*group, keyFrame)) - size / 2 + 0.5;
        double y = 0;
        if (open) {
            if (marker->parent() != reference)
                marker->setParent(reference);
        } else {
            Widget* const closedParent = m_playheadTrack ? m_playheadTrack : reference;
            // x was worked out along the rail, so it goes through global coordinates to the same
            // spot on the track.
            x = closedParent->mapFromGlobal(reference->mapToGlobal(Point(x, 0))).x();
            if (marker->parent() != closedParent)
                marker->setParent(closedParent);
            marker->lower();
            // The marker straddles the top edge of its parent, half above and half below.
            y = -0.5 * size;
        }
        setMarkerClipRect(marker, m_tocWidget->parent());
        marker->setGeometry(Rect(x, y, size, size));
    }
    // The stored heights are now out of date; the next animation has to record its own.
    m_markerStartY.clear();
}

// ----- hovering over the entries ------------------------------------------------------------------------

double TOCController::restingWidthOf(TOCEntryWidget* entry) const {
    auto const times = mapOfTOCTimes();
    auto const next = times.upper_bound(entry->globalTime());
    long long const span =
        next == times.end() ? std::numeric_limits<long long>::max() : next->first - entry->globalTime();
    return std::clamp(positionOf(span) - 4.0, 2.0, TOCEntryWidget::defaultWidth() + 8.0);
}

// Affects entries that begin to the right of this one but not beyond the end of its title. At x
// 100 with the title ending at 80, those are the entries above 100 and up to 180. The strict
// comparison leaves out the entry itself.
void TOCController::setTextOpacityOfOverlappingEntries(TOCEntryWidget* entry, double opacity) {
    double const start = entry->geometry().x();
    double const end = start + entry->titleRect().right();
    for (auto const& [keyFrame, group] : m_allEntryGroups) {
        if (!group->entry)
            continue;
        double const x = group->entry->geometry().x();
        if (x > start && x <= end)
            group->entry->setTextOpacity(opacity);
    }
}

void TOCController::mouseMoveEvent(DecoratedWidget*, MouseEvent* event) {
    long long const time = m_timeScale->durationForLength(event->pos().x());
    auto const times = mapOfTOCTimes();
    TOCEntryWidget* hovered = nullptr;
    // Left of the first entry nothing is hovered. The first entry's exact time is handled apart
    // because lower_bound would return begin(), which has no predecessor. Past the last entry it
    // returns end(), and std::prev gives the last one.
    if (!times.empty() && time >= times.begin()->first) {
        if (time == times.begin()->first) {
            hovered = times.begin()->second;
        } else {
            auto below = times.lower_bound(time);
            hovered = std::prev(below)->second;
        }
    }
    // Without this, each small pointer movement would start the width animations again.
    if (hovered == m_hoveredEntry)
        return;
    // The old entry is reset before the new one is raised: both can overlap the same neighbours,
    // and resetting last would undo the new dimming.
    if (m_hoveredEntry) {
        setTextOpacityOfOverlappingEntries(m_hoveredEntry, 1.0);
        Rect geometry = m_hoveredEntry->geometry();
        geometry.setWidth(restingWidthOf(m_hoveredEntry));
        m_hoveredEntry->setGeometryWithAnimation(geometry, nullptr);
    }
    m_hoveredEntry = hovered;
    if (m_hoveredEntry) {
        setTextOpacityOfOverlappingEntries(m_hoveredEntry, 0.25);
        m_hoveredEntry->raise();
        Rect geometry = m_hoveredEntry->geometry();
        geometry.setWidth(TOCEntryWidget::defaultWidth() + 8.0);
        m_hoveredEntry->setGeometryWithAnimation(geometry, nullptr);
    }
}

// ----- selection, playback and thumbnails ---------------------------------------------------------------

void TOCController::selectionChanged(std::shared_ptr<ZuSelectedObjects> const&) {
    for (auto const& [keyFrame, group] : m_allEntryGroups)
        if (group->entry)
            group->entry->update();
}

// A missing state counts as not playing, so the thumbnails are switched on.
void TOCController::playStateChanged(std::shared_ptr<VtRenderLib::SharedPlayState> const& state) {
    bool const playing = state && state->isPlaying();
    for (auto const& [keyFrame, group] : m_allEntryGroups)
        if (group->entry)
            group->entry->setThumbnailUpdatesEnabled(!playing);
}

void TOCController::rangeChanged(Range<long long> const& range) {
    for (auto const& [keyFrame, group] : m_allEntryGroups) {
        TOCEntryWidget* const entry = group->entry;
        if (!entry)
            continue;
        long long const time = entry->globalTime();
        // Both ends count: with a start of 100 and a duration of 50, entries from 100 to 150 are
        // refreshed.
        if (time < range.start() || time > range.start() + range.duration())
            continue;
        // During a clip drag the refresh waits for dragEnded, and an entry hit by several changes
        // is queued just once.
        if (!m_mediaDragInProgress)
            entry->refreshThumbnail();
        else if (std::find(m_deferredThumbnailRefreshes.begin(), m_deferredThumbnailRefreshes.end(), entry) ==
                 m_deferredThumbnailRefreshes.end())
            m_deferredThumbnailRefreshes.push_back(entry);
    }
}

// One existing entry widget is enough, since rangeChanged has nothing to do without any.
bool TOCController::needsRanges() const {
    return std::any_of(m_allEntryGroups.begin(), m_allEntryGroups.end(),
                       [](auto const& keyedGroup) { return keyedGroup.second->entry != nullptr; });
}

// ----- clip drags ------------------------------------------------------------------------------------------

void TOCController::dragStarted(std::shared_ptr<DragObject>) {
    m_mediaDragInProgress = true;
    m_hiddenEntries.clear();
    m_fadedMedia.clear();
    m_deferredThumbnailRefreshes.clear();
}

void TOCController::fadeMediaTOCIfNecessary(MediaPtr const& clip) {
    // Only selected clips fade, and only on an open rail. A clip already in m_fadedMedia is
    // skipped, so repeated calls during one drag don't restart the fade.
    if (!m_mediaDragInProgress || !m_selection || !m_selection->isMediaSelected(clip) || !isOpen() ||
        m_fadedMedia.count(clip))
        return;
    auto const found = m_mediaEntryGroups.find(clip);
    if (found != m_mediaEntryGroups.end()) {
        for (auto const& [keyFrame, group] : found->second) {
            if (group->entry) {
                group->entry->fadeOut(kFade);
                group->entry->setThumbnailUpdatesEnabled(false);
                // Recorded so that tocDragEnded doesn't switch the thumbnails of a faded entry
                // back on.
                m_hiddenEntries.insert(group->entry);
            }
            if (group->line)
                group->line->fadeOut(kFade);
        }
    }
    // Recorded even if the clip has no entries, which spares later calls the lookup.
    m_fadedMedia.insert(clip);
}

void TOCController::dragEnded(std::shared_ptr<DragObject>, DragSource*, bool) {
    // Cleared first, so that changes reported while the clips are updated below refresh their
    // thumbnails at once instead of being queued.
    m_mediaDragInProgress = false;
    m_hiddenEntries.clear();
    if (m_selection)
        for (auto const& clip : m_selection->selectedMediaList(false))
            mediaTOCChanged(clip);
    if (isOpen()) {
        for (auto const& clip : m_fadedMedia) {
            mediaTOCChanged(clip);
            // Looked up only after mediaTOCChanged, so that the fade reaches the groups as they
            // stand after the update.
            auto const found = m_mediaEntryGroups.find(clip);
            if (found == m_mediaEntryGroups.end())
                continue;
            for (auto const& [keyFrame, group] : found->second) {
                if (group->entry) {
                    group->entry->fadeIn(kFade, 1.0);
                    group->entry->setThumbnailUpdatesEnabled(true);
                }
                if (group->line)
                    group->line->fadeIn(kFade, 1.0);
            }
        }
    }
    resizeTOCEntries();
    // The postponed refreshes come after the resize, when the entries have their new layout.
    for (TOCEntryWidget* entry : m_deferredThumbnailRefreshes)
        entry->refreshThumbnail();
    m_deferredThumbnailRefreshes.clear();
    m_fadedMedia.clear();
}

void TOCController::dragEntered(DragDestination*, DragSource*, std::shared_ptr<DragObject>) {}

void TOCController::dragExited(DragDestination*, std::shared_ptr<DragObject>) {}

} // namespace VtEditor
