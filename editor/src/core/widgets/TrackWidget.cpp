#include "editor/core/widgets/TrackWidget.h"

#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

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

bool TrackWidget::validDropLocation(long long startTicks, long long durationTicks,
                                    long long maxShiftTicks) const {
    long long adjustedStart = startTicks;
    return validLocation(startTicks, durationTicks, maxShiftTicks, adjustedStart, MediaList());
}

bool TrackWidget::validDropLocation(long long startTicks, long long durationTicks, long long maxShiftTicks,
                                    long long& adjustedStart) const {
    return validLocation(startTicks, durationTicks, maxShiftTicks, adjustedStart, MediaList());
}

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

void TrackWidget::mediaIntersectingGlobalRect(Rect const& globalRect, MediaList& clips) const {
    for (Widget* child : findChildren()) {
        auto* clip = dynamic_cast<MediaWidget*>(child);
        if (clip && clip->globalRect().intersects(globalRect))
            clips.push_back(clip->media());
    }
}

int TrackWidget::index() const {
    return m_mixer->mixer()->indexForTrack(m_track);
}

void TrackWidget::updateParameterMenu() {
    m_mixer->updateParameterMenu(this);
}

} // namespace VtEditor
