// Asked to scroll while a drag leaves a widget sideways; the timeline controller is one. The platform
// calls it during drags, on the main thread.
#pragma once

namespace VtEditor {

class AutoscrollObserver {
public:
    virtual ~AutoscrollObserver() = default;
    // Negative amounts scroll to the left.
    virtual void autoscrollHorizontally(double amount) = 0;
    // Room at the left edge, in pixels, inside which a drag already scrolls.
    virtual double leftAutoscrollMargin() const = 0;
};

} // namespace VtEditor
