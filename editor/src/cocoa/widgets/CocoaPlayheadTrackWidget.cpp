/*
 * Draws the ruler from three pixel values, the tick step, the time-stamp step and the offset.
 * Their setters each store the value and ask for a repaint, so they can be called in any order.
 */
#include "editor/cocoa/widgets/CocoaPlayheadTrackWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>

namespace VtEditor {

CocoaPlayheadTrackWidget::CocoaPlayheadTrackWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
      }) {}

void CocoaPlayheadTrackWidget::setTickMarkStepSize(int pixels) {
    m_tickMarkStep = pixels;
    update();
}

void CocoaPlayheadTrackWidget::setTimeStampStepSize(int pixels) {
    m_timeStampStep = pixels;
    update();
}

void CocoaPlayheadTrackWidget::setOffset(int pixels) {
    m_offset = pixels;
    update();
}

void CocoaPlayheadTrackWidget::setImpTimeScaleController(TimeScaleControllerInterface* controller) {
    m_timeScale = controller;
}

// Ticks stand at x = leftCap + step · k − offset, right of the left cap; every time-stamp step has a
// tall one.
void CocoaPlayheadTrackWidget::draw(QPainter& painter) const {
    QRect const bounds = view()->rect();
    painter.fillRect(bounds, PlainLook::rulerBackground);
    // The step is 0 until it is set; only the background is drawn then, and the modulo below never
    // divides by zero.
    if (m_tickMarkStep <= 0)
        return;
    painter.setPen(PlainLook::rulerTicks);
    // The second addition and modulo bring a negative remainder into 0 to step − 1. With step 10
    // and offset 23, −3 becomes 7 and ticks stand at 32, 42, 52; with a time-stamp step of 50, the
    // one at 52 is tall, as 52 − 25 + 23 = 50.
    int const first = ((-m_offset) % m_tickMarkStep + m_tickMarkStep) % m_tickMarkStep;
    for (int x = leftCap + first; x < bounds.width(); x += m_tickMarkStep) {
        bool const tall = m_timeStampStep > 0 && (x - leftCap + m_offset) % m_timeStampStep == 0;
        int const height = tall ? bounds.height() / 2 : bounds.height() / 4;
        painter.drawLine(x, bounds.height() - height, x, bounds.height() - 1);
    }
}

} // namespace VtEditor
