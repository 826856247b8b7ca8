// Told when a slider's value changes (the zoom slider under the timeline tells the timeline
// controller). Main thread only.
#pragma once

namespace VtEditor {

class SliderWidget;

class SliderListener {
public:
    virtual void sliderValueChanged(SliderWidget* slider, double value) = 0;
    virtual ~SliderListener() = default;
};

} // namespace VtEditor
