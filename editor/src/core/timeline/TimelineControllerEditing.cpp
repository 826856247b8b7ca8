// The timeline controller's edit and selection operations: splits at the playhead, adding a source's
// clips, pasting, deleting and selecting, the edit menu's tests, region selection from the keyboard
// and the ruler, and the tracks a drag makes on the fly.
#include "editor/core/timeline/TimelineController.h"

namespace VtEditor {

void TimelineController::splitSelectedMediaAtPlayhead() {}

void TimelineController::splitAllMediaAtPlayhead() {}

int TimelineController::numSplittableMediaAtPlayhead() const {
    return 0;
}

int TimelineController::numSplittableSelectedMediaAtPlayhead() const {
    return 0;
}

bool TimelineController::selectablePrecedingMedia() const {
    return false;
}

bool TimelineController::selectableSucceedingMedia() const {
    return false;
}

void TimelineController::selectRegionOnTrackRange(long long, long long, VtMediaLib::Range<int> const&) {}

bool TimelineController::mousePressEvent(PlayheadTrackWidget*, MouseEvent*) {
    return false;
}

void TimelineController::mouseDragEvent(PlayheadTrackWidget*, MouseEvent*) {}

void TimelineController::mouseReleaseEvent(PlayheadTrackWidget*, MouseEvent*) {}

} // namespace VtEditor
