// What the timeline widget asks of the timeline controller: zooming and scrolling by the wheel, and
// scrolling while a drag leaves the timeline sideways. The timeline controller implements it; the
// widget holds it without owning it. Main thread only.
#pragma once

#include "editor/core/widgets/AutoscrollObserver.h"

namespace VtEditor {

class TimelineControllerInterface : public AutoscrollObserver {
public:
    // By a wheel delta.
    virtual void zoomBy(double delta) = 0;
    // Horizontally; negative amounts scroll to the left.
    virtual void scrollBy(int pixels) = 0;
};

} // namespace VtEditor
