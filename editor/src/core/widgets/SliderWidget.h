// A horizontal slider over a range of values (the timeline's zoom). The platform class draws it and
// reports changed values to its listener. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class SliderWidget;

// Told of each new value the slider takes.
class SliderListener {
public:
    virtual ~SliderListener() = default;
    virtual void sliderValueChanged(SliderWidget* slider, double value) = 0;
};

class SliderWidget : public virtual Widget {
public:
    // Not owned.
    virtual void setListener(SliderListener* listener) = 0;
    // A value that differs from the one last reported reaches the listener.
    virtual void setValue(double value) = 0;
    virtual double value() const = 0;
    virtual double minimumValue() const = 0;
    virtual double maximumValue() const = 0;
    // The value the slider had when the mouse last went down on it.
    virtual double previousMouseDownValue() const = 0;
    virtual void setPreviousMouseDownValue(double value) = 0;
    ~SliderWidget() override;
};

} // namespace VtEditor
