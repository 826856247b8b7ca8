/*
 * Runs a looping animation in the view and paints from one stored number: each value change saves
 * the opacity and schedules a repaint. The widget only passes its call on to the view it made, so
 * all blink state lives in the view.
 */
#include "editor/qt/widgets/CocoaBlinkWidget.h"

#include <QPainter>

namespace VtEditor {

namespace {

// One blink: a second up to full opacity and a second back down; three of them.
constexpr int kBlinkHalfMilliseconds = 1000;
constexpr int kBlinks = 3;
constexpr double kFrameInset = 2.0;
constexpr double kFrameWidth = 2.0;
constexpr double kFrameRadius = 4.0;

} // namespace

CocoaBlinkView::CocoaBlinkView(QRect const& frame) : CocoaWidgetView(frame) {
    // The middle key makes each 2000 ms loop rise and fall: 500 ms gives 0.5, 1000 ms gives 1.0
    // and 1500 ms gives 0.5 again.
    m_animation.setStartValue(0.0);
    m_animation.setKeyValueAt(0.5, 1.0);
    m_animation.setEndValue(0.0);
    m_animation.setDuration(2 * kBlinkHalfMilliseconds);
    m_animation.setLoopCount(kBlinks);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](QVariant const& value) {
        m_opacity = value.toDouble();
        update();
    });
    QObject::connect(&m_animation, &QAbstractAnimation::finished, this, [this] {
        m_opacity = 0.0;
        update();
    });
}

void CocoaBlinkView::blink(bool on) {
    // Stopping first makes a repeated call begin again at the first loop. A stop midway does not
    // emit finished, so the opacity is cleared here as well.
    m_animation.stop();
    m_opacity = 0.0;
    if (on)
        m_animation.start();
    update();
}

void CocoaBlinkView::paintEvent(QPaintEvent* event) {
    if (m_opacity > 0.0) {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(Qt::yellow), kFrameWidth));
        painter.setBrush(Qt::NoBrush);
        // The stroke is centred on its path, so it covers 1 to 3 pixels in from the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset),
                                kFrameRadius, kFrameRadius);
    }
    CocoaWidgetView::paintEvent(event);
}

CocoaBlinkWidget::CocoaBlinkWidget(Widget* parent)
    : CocoaWidget(Rect(0, 0, 0, 0), parent, [](QRect const& frame) { return new CocoaBlinkView(frame); }) {}

void CocoaBlinkWidget::blink(bool on) {
    if (CocoaBlinkView* view = blinkView())
        view->blink(on);
}

CocoaBlinkView* CocoaBlinkWidget::blinkView() const {
    return dynamic_cast<CocoaBlinkView*>(view());
}

} // namespace VtEditor
