/*
 * Decides where a clip fits on a track and finds the clips under a rectangle or point. Clips show
 * up in two ways, as child widgets and as boxes the lane draws itself, the latter reached through
 * the callbacks of m_laneBoxes; searches by rectangle have to cover both. Drop checks ask the
 * track's model rather than the widgets, so setTrack() must have supplied a track first.
 */
#include "editor/core/widgets/TrackWidget.h"

#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <unordered_set>

namespace VtEditor {

TrackWidget::TrackWidget(MixerController* mixer) : m_mixer(mixer) {}

TrackWidget::~TrackWidget() = default;

void TrackWidget::setTrack(std::shared_ptr<VtMediaLib::Track const> track) {
    m_track = std::move(track);
    setSubject(m_track);
    addResizeEventHandler(this);
}

void TrackWidget::resizeEvent(Widget*, Size const& newSize) {
    if (newSize.height() == height())
        return;
    double const clipHeight = static_cast<int>(height() - 4);
    for (Widget* child : findChildren()) {
        if (auto* clip = dynamic_cast<MediaWidget*>(child)) {
            Rect geometry = clip->geometry();
            geometry.setHeight(clipHeight);
            clip->setGeometry(geometry);
        }
    }
}

std::string TrackWidget::widgetType() {
    assertIsNotDeleted();
    return "TrackWidget";
}

bool TrackWidget::rightMouseDown(MouseEvent*) {
    return true;
}

// True can mean that the clip fits only after a shift, and this overload discards the shifted
// start; a caller that places the clip needs the other one.
bool TrackWidget::validDropLocation(long long startTicks, long long durationTicks,
                                    long long maxShiftTicks) const {
    long long adjustedStart = startTicks;
    return validLocation(startTicks, durationTicks, maxShiftTicks, adjustedStart, MediaList());
}

bool TrackWidget::validDropLocation(long long startTicks, long long durationTicks, long long maxShiftTicks,
                                    long long& adjustedStart) const {
    return validLocation(startTicks, durationTicks, maxShiftTicks, adjustedStart, MediaList());
}

// On false, adjustedStart may already hold the push from an earlier clip, so use it only when the
// answer is true.
bool TrackWidget::validLocation(long long startTicks, long long durationTicks, long long maxShiftTicks,
                                long long& adjustedStart, MediaList const& ignored) const {
    adjustedStart = startTicks;
    long long const endTicks = startTicks + durationTicks;
    auto const overlapping =
        m_track->mediasIntersectingRange(VtMediaLib::Range<long long>(startTicks, durationTicks), ignored);
    if (!overlapping || overlapping->empty())
        return true;
    // A range may be pushed to one side only: one clip pushing it right and another left leaves no
    // room. Each push is measured from the requested start, so the last one wins.
    bool movedLeft = false;
    bool movedRight = false;
    for (MediaPtr const& clip : *overlapping) {
        VtMediaLib::Range<long long> const range = clip->trackRange();
        long long const clipStart = range.start();
        long long const clipEnd = clipStart + range.duration();
        // The requested start lies in this clip, so the range goes right, to the clip's end. With
        // a clip from 100 to 200, a request at 150 moves by 50 to start at 200, provided
        // maxShiftTicks is at least 50.
        if (startTicks >= clipStart && startTicks <= clipEnd) {
            if (movedLeft || clipEnd - startTicks > maxShiftTicks)
                return false;
            adjustedStart = clipEnd;
            movedRight = true;
        } else if (clipStart <= endTicks && endTicks <= clipEnd) {
            if (movedRight || endTicks - clipStart > maxShiftTicks)
                return false;
            adjustedStart = clipStart - durationTicks;
            movedLeft = true;
        } else if ((clipStart >= startTicks && clipEnd <= endTicks) ||
                   (clipStart <= startTicks && clipEnd >= endTicks)) {
            return false;
        }
    }
    return true;
}

// Adds to the list without clearing it. Clips met through their widgets are remembered, because a
// lane box may stand for the same clip and would otherwise list it twice.
void TrackWidget::mediaIntersectingGlobalRect(Rect const& globalRect, MediaList& clips) const {
    std::unordered_set<VtMediaLib::Media const*> withWidget;
    for (Widget* child : findChildren()) {
        auto* clip = dynamic_cast<MediaWidget*>(child);
        if (clip && clip->globalRect().intersects(globalRect)) {
            clips.push_back(clip->media());
            withWidget.insert(clip->media().get());
        }
    }
    // The clips the lane draws without a widget of their own are met where their boxes are drawn.
    Point const topLeft = mapFromGlobal(globalRect.topLeft());
    Rect const local(topLeft.x(), topLeft.y(), globalRect.width(), globalRect.height());
    double const top = mediaYPositionInTrack();
    // Lane boxes carry columns only, so the vertical test is made once here for the whole strip
    // they share.
    if (local.bottom() < top || local.top() > top + mediaHeight())
        return;
    forEachLaneBox(local.left(), local.right(), [&](LaneBox const& box) {
        // A box's right column is exclusive: a box with left 10 and right 14 meets a rectangle
        // starting at 13 but not one starting at 14.
        if (box.right > local.left() && box.left <= local.right() && !withWidget.count(box.clip.get()))
            clips.push_back(box.clip);
    });
}

// Without a lane box source there is nothing of the lane's own to redraw, so the change is ignored
// here.
void TrackWidget::observerUpdate() {
    if (m_laneBoxes.within)
        update();
}

void TrackWidget::forEachLaneBox(double left, double right, LaneBoxVisit const& visit) const {
    if (m_laneBoxes.within)
        m_laneBoxes.within(left, right, visit);
}

// A source without the selected callback makes its boxes count as unselected.
bool TrackWidget::isLaneBoxSelected(LaneBox const& box) const {
    return m_laneBoxes.selected && m_laneBoxes.selected(box.clip);
}

Widget* TrackWidget::childDrawnAt(Point const& point) {
    if (!m_laneBoxes.widgetAt)
        return nullptr;
    return m_laneBoxes.widgetAt(point);
}

// Needs a mixer controller that is not null, as does updateParameterMenu(); neither checks.
int TrackWidget::index() const {
    return m_mixer->mixer()->indexForTrack(m_track);
}

void TrackWidget::updateParameterMenu() {
    m_mixer->updateParameterMenu(this);
}

} // namespace VtEditor
