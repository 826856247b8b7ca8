/*
 * Keeps a real value beside Qt's whole-number slider steps and tells one listener when it changes.
 * A user's move comes in as a step, which `follow` turns into the value before `reportValue`
 * passes it on; a program's value takes the other way through `setDoubleValue`, which moves the
 * knob silently. The widget below forwards to the control inside its view and detaches the
 * listener before it goes.
 */
#include "editor/qt/widgets/CocoaSliderWidget.h"

#include "editor/qt/widgets/CocoaControlView.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

namespace VtEditor {

CocoaSlider::CocoaSlider(double minimum, double maximum)
    : QSlider(Qt::Horizontal), m_minimum(minimum), m_maximum(maximum), m_value(minimum) {
    setRange(0, kSteps);
    setValue(0);
    // The user's moves: the value follows the knob and reaches the listener.
    QObject::connect(this, &QSlider::valueChanged, this, [this](int step) {
        follow(step);
        reportValue();
    });
}

void CocoaSlider::setListener(SliderListener* listener, SliderWidget* widget) {
    m_listener = listener;
    m_widget = widget;
    // Unlike any value the slider can have, so the first change is reported.
    m_previousValue = -1.0 - m_value;
}

void CocoaSlider::setDoubleValue(double value) {
    // The bounds are put in order first, since `std::clamp` needs the lower one first and the
    // minimum may exceed the maximum.
    m_value = std::clamp(value, std::min(m_minimum, m_maximum), std::max(m_minimum, m_maximum));
    // From 0 to 4, a value of 1 gives step 2500. Equal bounds would divide by zero, so they give
    // step 0.
    int const step =
        m_maximum == m_minimum
            ? 0
            : static_cast<int>(std::lround((m_value - m_minimum) / (m_maximum - m_minimum) * kSteps));
    // Unblocked, the signal would run `follow` and replace the exact value by its step's: from 0
    // to 1, 0.33333 would become 0.3333.
    QSignalBlocker const blocker(this);
    setValue(step);
    update();
}

void CocoaSlider::follow(int step) {
    m_value = m_minimum + (m_maximum - m_minimum) * static_cast<double>(step) / kSteps;
}

void CocoaSlider::reportValue() {
    if (!m_listener || m_value == m_previousValue)
        return;
    // Stored before the call, so a listener that sets the same value again from inside it is not
    // called a second time.
    m_previousValue = m_value;
    m_listener->sliderValueChanged(m_widget, m_value);
}

void CocoaSlider::mousePressEvent(QMouseEvent* event) {
    // Read before Qt handles the press, which may itself move the knob and change the value.
    if (m_value < m_maximum)
        m_previousMouseDownValue = m_value;
    QSlider::mousePressEvent(event);
}

// A thin grey bar outline and the knob image in its own size, centred in the style's knob.
void CocoaSlider::paintEvent(QPaintEvent*) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    QRect const groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    QRect const knob = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen bar(QColor(82, 82, 82));
    bar.setJoinStyle(Qt::RoundJoin);
    bar.setWidthF(1.0);
    painter.setPen(bar);
    painter.setBrush(Qt::NoBrush);
    // The bar is 3 points high about the groove's middle: a groove at y 0, 20 high, gives a bar
    // from 9 to 12.
    painter.drawRect(QRectF(groove.x() + 1, groove.y() + groove.height() / 2 - 1, groove.width() - 2, 3.0));
    QImage const& image = namedImage("SliderKnob");
    if (image.isNull())
        return;
    if (!m_hasOffset) {
        // A knob 20 wide with an image 14 wide gives an offset of 3. Later paints reuse it, even
        // if the sizes change.
        m_offset = QPointF((knob.width() - image.width()) / 2.0, (knob.height() - image.height()) / 2.0);
        m_hasOffset = true;
    }
    painter.drawImage(QPointF(knob.topLeft()) + m_offset, image);
}

CocoaSliderWidget::CocoaSliderWidget(Rect const& geometry, Widget* parent, bool, double minimum,
                                     double maximum)
    : CocoaWidget(geometry, parent,
                  [minimum, maximum](QRect const& frame) {
                      return new CocoaControlView(frame, new CocoaSlider(minimum, maximum));
                  }),
      m_slider(CocoaControlView::controlOf<CocoaSlider>(view())) {}

// The slider outlives the widget until its view is freed: it reports nothing from here on.
CocoaSliderWidget::~CocoaSliderWidget() {
    m_slider->setListener(nullptr, nullptr);
}

void CocoaSliderWidget::setListener(SliderListener* listener) {
    m_slider->setListener(listener, this);
}

void CocoaSliderWidget::setValue(double value) {
    // The listener hears the value as clamped, not as asked for.
    m_slider->setDoubleValue(value);
    m_slider->reportValue();
}

double CocoaSliderWidget::value() const {
    return m_slider->doubleValue();
}

double CocoaSliderWidget::minimumValue() const {
    return m_slider->minimumValue();
}

double CocoaSliderWidget::maximumValue() const {
    return m_slider->maximumValue();
}

double CocoaSliderWidget::previousMouseDownValue() const {
    return m_slider->previousMouseDownValue();
}

void CocoaSliderWidget::setPreviousMouseDownValue(double value) {
    m_slider->setPreviousMouseDownValue(value);
}

} // namespace VtEditor
