#include "editor/qt/widgets/CocoaScrollBarWidget.h"

#include "editor/qt/widgets/CocoaControlView.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

// A listener that sets the position while it is told of one is not told again: one flag for every
// scroll bar, as the calls come from the one main thread.
bool s_settingPosition = false;

} // namespace

int CocoaScrollBarWidget::thickness() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

CocoaScrollBarWidget::CocoaScrollBarWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent,
                  [](QRect const& frame) {
                      Qt::Orientation const orientation =
                          frame.width() > frame.height() ? Qt::Horizontal : Qt::Vertical;
                      return new CocoaControlView(frame, new QScrollBar(orientation));
                  }),
      m_scrollBar(CocoaControlView::controlOf<QScrollBar>(view())) {
    // The bar is as thick as the style's scroll bars, whatever the rectangle asked for.
    Rect frame = geometry;
    if (frame.width() > frame.height())
        frame.setHeight(thickness());
    else
        frame.setWidth(thickness());
    CocoaWidget::setGeometry(frame);
    m_scrollBar->setRange(0, 0);
    m_scrollBar->setEnabled(true);
    updateKnobProportion();
    m_connections = std::make_unique<QObject>();
    QObject::connect(m_scrollBar, &QScrollBar::actionTriggered, m_connections.get(),
                     [this](int action) { scrolled(action); });
    // Changes the user makes by dragging the knob (ours are made with the signals blocked).
    QObject::connect(m_scrollBar, &QScrollBar::valueChanged, m_connections.get(),
                     [this](int) { tellListener(); });
}

void CocoaScrollBarWidget::setGeometry(Rect const& rect) {
    Rect kept = rect;
    kept.setHeight(height());
    CocoaWidget::setGeometry(kept);
    updateKnobProportion();
}

void CocoaScrollBarWidget::setListener(ScrollBarListener* listener) {
    m_listener = listener;
}

int CocoaScrollBarWidget::maximum() const {
    return m_scrollBar->maximum();
}

int CocoaScrollBarWidget::minimum() const {
    return m_scrollBar->minimum();
}

int CocoaScrollBarWidget::sliderPosition() const {
    return m_scrollBar->value();
}

void CocoaScrollBarWidget::setSliderPosition(int position) {
    setPosition(static_cast<double>(position));
}

void CocoaScrollBarWidget::setPosition(double position) {
    if (s_settingPosition)
        return;
    s_settingPosition = true;
    int const wanted = static_cast<int>(position + 0.5);
    int const old = m_scrollBar->value();
    {
        QSignalBlocker const blocker(m_scrollBar);
        m_scrollBar->setValue(std::clamp(wanted, minimum(), std::max(minimum(), maximum())));
    }
    if (m_scrollBar->value() != old)
        tellListener();
    s_settingPosition = false;
}

void CocoaScrollBarWidget::setMaximum(int newMaximum) {
    if (maximum() == newMaximum)
        return;
    int const old = sliderPosition();
    {
        QSignalBlocker const blocker(m_scrollBar);
        m_scrollBar->setMaximum(newMaximum);
        m_scrollBar->setValue(old);
    }
    setPosition(std::min(newMaximum, old));
    updateKnobProportion();
    // Told once when the maximum cut the position.
    if (sliderPosition() != old && !s_settingPosition)
        tellListener();
}

void CocoaScrollBarWidget::setMinimum(int newMinimum) {
    if (minimum() == newMinimum)
        return;
    int const old = sliderPosition();
    {
        QSignalBlocker const blocker(m_scrollBar);
        m_scrollBar->setMinimum(newMinimum);
        m_scrollBar->setValue(old);
    }
    updateKnobProportion();
    tellListener();
}

void CocoaScrollBarWidget::setRange(int newMinimum, int newMaximum) {
    setSliderPosition(std::min(sliderPosition(), newMaximum));
    setMinimum(newMinimum);
    setMaximum(newMaximum);
}

double CocoaScrollBarWidget::stepSize() const {
    return std::max(1.0, static_cast<double>(maximum() - minimum()) / 500.0);
}

void CocoaScrollBarWidget::updateKnobProportion() {
    m_scrollBar->setPageStep(std::max(0, static_cast<int>(width())));
}

// A click on the bar: Qt has moved the knob by its own steps; the bar's own steps replace them.
void CocoaScrollBarWidget::scrolled(int action) {
    updateKnobProportion();
    double const position = sliderPosition();
    double const page = width() / 3.0;
    double next = position;
    switch (action) {
    case QAbstractSlider::SliderPageStepSub:
        next = position - page;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        next = position + page;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        next = position - stepSize();
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        next = position + stepSize();
        break;
    default:
        // Knob drags, wheel turns and keys are Qt's; the new value reaches the listener as it
        // changes.
        return;
    }
    // Inside Qt's action the knob moves without tracking; Qt takes the knob's place as the value
    // once this returns.
    m_scrollBar->setSliderPosition(static_cast<int>(position));
    setPosition(next);
    m_scrollBar->setSliderPosition(m_scrollBar->value());
}

void CocoaScrollBarWidget::tellListener() {
    if (m_listener)
        m_listener->scrollBarValueChanged(this, static_cast<double>(sliderPosition()));
}

} // namespace VtEditor
