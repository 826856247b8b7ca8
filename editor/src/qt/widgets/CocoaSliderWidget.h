// The Qt half of the small horizontal slider with an image knob (the timeline's zoom): a `QSlider`
// over the values from the minimum to the maximum, drawn as a thin grey bar with the "SliderKnob"
// image. A value that differs from the one last reported reaches the listener; the first change
// after a listener is set always does. A press records the value it started from, unless the
// slider stands at its maximum. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/SliderWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QSlider>

namespace VtEditor {

class CocoaSlider : public QSlider {
public:
    CocoaSlider(double minimum, double maximum);

    // Steps of the Qt control between the minimum and the maximum.
    static constexpr int kSteps = 10000;

    void setListener(SliderListener* listener, SliderWidget* widget);
    double doubleValue() const { return m_value; }
    // Sets the value without telling anyone.
    void setDoubleValue(double value);
    double minimumValue() const { return m_minimum; }
    double maximumValue() const { return m_maximum; }
    // Tells the listener when the value differs from the one last reported.
    void reportValue();
    double previousMouseDownValue() const { return m_previousMouseDownValue; }
    void setPreviousMouseDownValue(double value) { m_previousMouseDownValue = value; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(int step);

    double m_minimum;
    double m_maximum;
    double m_value;
    SliderListener* m_listener = nullptr;
    SliderWidget* m_widget = nullptr;
    double m_previousValue = 0.0;
    double m_previousMouseDownValue = 0.0;
    // The knob image's offset inside the knob rectangle, taken from the first knob drawn.
    bool m_hasOffset = false;
    QPointF m_offset;
};

class CocoaSliderWidget : public CocoaWidget, public SliderWidget {
public:
    // The slider is horizontal whatever the flag says.
    CocoaSliderWidget(Rect const& geometry, Widget* parent, bool horizontal, double minimum, double maximum);
    ~CocoaSliderWidget() override;

    CocoaSlider* slider() const { return m_slider; }

    void setListener(SliderListener* listener) override;
    void setValue(double value) override;
    double value() const override;
    double minimumValue() const override;
    double maximumValue() const override;
    double previousMouseDownValue() const override;
    void setPreviousMouseDownValue(double value) override;

private:
    CocoaSlider* m_slider;
};

} // namespace VtEditor
