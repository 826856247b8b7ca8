// The mixer controller's header gestures: a double click selects a track's clips; a press and drag
// moves the header along the rows, and the release over another row swaps the two tracks.
#include "editor/core/datatypes/Rect.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "medialib/commands/SwapTrackOrderCmd.h"
#include "medialib/timeline/Track.h"

#include <algorithm>

namespace VtEditor {

// Turns presses, drags and releases on a track header into a new track order. A press finds the
// header's group here, keeps it in m_draggedHeaderGroup and saves the top and bottom of the rows.
// Drag events then move just the header, measured from the press, while the saved rows stay as
// they were. The release clears the dragged group first, looks for the saved row under the
// header's middle, and either puts the group back or swaps two groups together with their tracks
// in the model. Drag and release do nothing unless a press has set the group.
TrackWidgetGroup* MixerController::trackWidgetGroupForHeader(TrackHeaderWidget* header) const {
    auto const found = std::find_if(m_groups.begin(), m_groups.end(), [header](TrackWidgetGroup* group) {
        return group->trackHeaderWidget() == header;
    });
    return found != m_groups.end() ? *found : nullptr;
}

// Dropping the old group first means that a double click, or a header without a group, leaves no
// drag behind: the drag and release events that follow find null and return. The press counts as
// handled in each case.
bool MixerController::mousePressEvent(TrackHeaderWidget* header, MouseEvent* event) {
    m_draggedHeaderGroup = nullptr;
    if (event->clickCount() > 1) {
        auto const found = m_groupForTrack.find(header->track());
        if (found != m_groupForTrack.end())
            found->second->selectAll();
        return true;
    }
    TrackWidgetGroup* const group = trackWidgetGroupForHeader(header);
    if (!group)
        return true;
    // The drag moves the header by the pointer's travel, within the rows as they are now.
    m_draggedHeaderGroup = group;
    m_headerPressPoint = screenPoint(header, event);
    m_lastHeaderPoint = m_headerPressPoint;
    // Base for moveTrackHeader, which adds the pointer's travel since the press to this top.
    m_headerTopAtPress = Point(0, header->geometry().top());
    // Must happen before the header moves, since the release compares the header with the rows as
    // they stood at the press.
    saveTrackPositions();
    return true;
}

void MixerController::mouseDragEvent(TrackHeaderWidget* header, MouseEvent* event) {
    if (!m_draggedHeaderGroup || trackWidgetGroupForHeader(header) != m_draggedHeaderGroup)
        return;
    Point const screen = screenPoint(header, event);
    // A purely sideways move leaves the header alone.
    if (screen.y() != m_lastHeaderPoint.y())
        moveTrackHeader(m_draggedHeaderGroup, event);
    m_lastHeaderPoint = screen;
}

void MixerController::mouseReleaseEvent(TrackHeaderWidget* header, MouseEvent* /*event*/) {
    TrackWidgetGroup* const group = m_draggedHeaderGroup;
    m_draggedHeaderGroup = nullptr;
    if (!group || trackWidgetGroupForHeader(header) != group)
        return;
    int const from = groupIndex(group);
    // The group's index is used below on the saved rows as well as on m_groups, so both lists must
    // still have the same length.
    if (from < 0 || m_savedTrackPositions.size() != m_groups.size())
        return;
    // The row under the header's middle takes it; over its own row, or outside every row, the
    // header goes back.
    Rect const moved = header->geometry();
    // The row test includes the top and excludes the bottom, so a middle on a shared edge belongs
    // to one row. With rows 0 to 50 and 50 to 100, a header of height 50 dragged to top 30 has its
    // middle at 55 and lands on the second row.
    double const middle = moved.top() + moved.height() / 2;
    int over = -1;
    for (int i = 0; i < static_cast<int>(m_savedTrackPositions.size()); ++i) {
        auto const [top, bottom] = m_savedTrackPositions[static_cast<std::size_t>(i)];
        if (top <= middle && middle < bottom)
            over = i;
    }
    if (over < 0 || over == from) {
        group->moveTop(m_savedTrackPositions[static_cast<std::size_t>(from)].first);
        return;
    }
    TrackWidgetGroup* const other = m_groups[static_cast<std::size_t>(over)];
    // swapTracks undoes its own change to the group order before it throws, so what is left to do
    // here is to put the moved group back on its row.
    try {
        swapTracks(group, other);
    } catch (...) {
        group->moveTop(m_savedTrackPositions[static_cast<std::size_t>(from)].first);
        throw;
    }
    // swapTracks saved the rows while the widgets still stood in their old places, so they are
    // saved again once the new order is laid out.
    repositionTrackWidgets();
    saveTrackPositions();
}

void MixerController::moveTrackHeader(TrackHeaderWidget* header, MouseEvent* event) {
    moveTrackHeader(trackWidgetGroupForHeader(header), event);
}

void MixerController::moveTrackHeader(TrackWidgetGroup* group, MouseEvent* event) {
    if (!group || m_savedTrackPositions.empty() || !group->trackHeaderWidget())
        return;
    Point const screen = screenPoint(group->trackHeaderWidget(), event);
    // Counted from the press and not from the previous event, so rounding does not add up. Pressed
    // at y 310 with the header at top 100, a pointer at y 335 gives top 125.
    int top = static_cast<int>(screen.y() - m_headerPressPoint.y() + m_headerTopAtPress.y());
    int const h = group->height();
    int const bottom = top + h;
    auto const& first = m_savedTrackPositions.front();
    auto const& last = m_savedTrackPositions.back();
    // The first group is the highest row when stacked top down and the lowest when stacked bottom
    // up, so the two ends of the saved list change roles as limits.
    if (m_orientation == TopDown) {
        if (top < first.first)
            top = first.first;
        else if (bottom > last.second)
            top = last.second + 1 - h;
    } else if (m_orientation == BottomUp) {
        if (top < last.first)
            top = last.first;
        else if (bottom > first.second)
            top = first.second + 1 - h;
    }
    group->moveHeader(top);
}

void MixerController::saveTrackPositions() {
    m_savedTrackPositions.clear();
    // Entry i belongs to m_groups[i]; the release relies on this shared order to get from a row to
    // its group.
    for (TrackWidgetGroup* group : m_groups) {
        Rect const row = group->trackGeometry();
        m_savedTrackPositions.emplace_back(static_cast<int>(row.top()), static_cast<int>(row.bottom()));
    }
}

void MixerController::swapTracks(TrackWidgetGroup* a, TrackWidgetGroup* b) {
    int const first = groupIndex(a);
    int const second = groupIndex(b);
    if (first < 0 || second < 0)
        return;
    // The groups change places before the command runs, and m_ignoreUpdates is up just while it
    // runs. Both the normal path and the catch lower the flag, as otherwise it would stay up after
    // a failed command.
    std::swap(m_groups[static_cast<std::size_t>(first)], m_groups[static_cast<std::size_t>(second)]);
    m_ignoreUpdates = true;
    try {
        executeCommand(VtMediaLib::SwapTrackOrderCmd::create(m_mixer, a->track(), b->track()));
    } catch (...) {
        // The model kept its order: so do the groups, and the view follows the model again.
        std::swap(m_groups[static_cast<std::size_t>(first)], m_groups[static_cast<std::size_t>(second)]);
        m_ignoreUpdates = false;
        throw;
    }
    m_ignoreUpdates = false;
    saveTrackPositions();
}

} // namespace VtEditor
