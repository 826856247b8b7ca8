/*
 * Decides, when a swap pause ends, whether the dragged widget may move to the track it rests over.
 * One test compares the widget's top with the value taken by setLocation, so that call must come
 * first in each pause; the other keeps no state and compares the middles of widget and track.
 */
#include "editor/core/dragndrop/SwapTester.h"

#include "editor/core/dragndrop/DragObject.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"

#include <cmath>

namespace VtEditor {

void MediaSwapTester::setLocation(DragObject* object) {
    m_recordedTop = object->widgetGeometry().top();
}

bool MediaSwapTester::testForSwap(DragObject* object, TimelineControllerInterface*, int) {
    // The comparison is exact, so a shift of even a fraction of a pixel refuses the swap. Sideways
    // movement does not count, and a widget that left and came back to the same height passes.
    return object->widgetGeometry().top() == m_recordedTop;
}

MediaSwapTester& MediaSwapTester::shared() {
    static MediaSwapTester tester;
    return tester;
}

bool SourceSwapTester::testForSwap(DragObject* object, TimelineControllerInterface* timeline,
                                   int trackIndex) {
    Rect const widget = object->widgetGeometry();
    Rect const track = timeline->mixerController()->trackGlobalGeometry(trackIndex);
    double const widgetCentre = widget.top() + widget.height() * 0.5;
    double const trackCentre = track.top() + track.height() * 0.5;
    // A widget with top 100 and height 40 has its middle at 120. A track whose middle is at 136 is
    // 16 away and still passes; one at 137 does not.
    return std::abs(widgetCentre - trackCentre) <= centreTolerance;
}

SourceSwapTester& SourceSwapTester::shared() {
    static SourceSwapTester tester;
    return tester;
}

} // namespace VtEditor
