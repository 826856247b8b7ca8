/*
 * A change in the layer tree reaches the display hook, which schedules a repaint of that area, and
 * paintEvent then draws the tree over black. Left presses and releases go to the responder first
 * and to the view's own after-handlers second, so those see the state the responder left. Mouse
 * events end accepted whatever the handlers did, while a key the responder ignores goes on to
 * QWidget.
 */
#include "zonepicker/windows/SelectorView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Zonepicker {

void SelectionResponder::event_ignore(QKeyEvent* event) {
    event->ignore();
}

SelectorView::SelectorView(QRectF frame, std::shared_ptr<CaptureOptions> options,
                           Zonecommon::ScreenList screens, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_screens(std::move(screens)),
      m_rootLayer(Layer::create()), m_animator(new LayerAnimator(this)) {
    setGeometry(frame.toRect());
    // Qt no longer clears the background, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held and mouseMovedWithoutButton would
    // never run.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_rootLayer->setAnchorPoint(QPointF(0, 0));
    m_rootLayer->setBounds(QRectF(0, 0, frame.width(), frame.height()));
    // Only the part that changed is drawn again; the margin covers smoothed edges and text shadows.
    m_rootLayer->setDisplayHook([this](QRectF changed) {
        // Flips the y-up rectangle: in a view 1080 high, y 100 with height 50 becomes a widget top
        // of 930.
        QRectF const widget(changed.x(), height() - changed.y() - changed.height(), changed.width(),
                            changed.height());
        update(widget.toAlignedRect().adjusted(-3, -3, 3, 3));
    });
}

SelectorView::~SelectorView() {
    // The hook captures this, and the layer is shared, so it may outlive the view.
    m_rootLayer->setDisplayHook({});
}

QPointF SelectorView::viewPointFromWidget(QPointF widgetPoint) const {
    return {widgetPoint.x(), height() - widgetPoint.y()};
}

QRect SelectorView::widgetRectFromView(QRectF viewRect) const {
    return QRectF(viewRect.x(), height() - viewRect.y() - viewRect.height(), viewRect.width(),
                  viewRect.height())
        .toRect();
}

QImage SelectorView::renderedImage() const {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    m_rootLayer->render(painter, height());
    return image;
}

void SelectorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    m_rootLayer->render(painter, height());
}

void SelectorView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_nextResponder != nullptr)
        m_nextResponder->mouseDown(event);
    if (event->button() == Qt::LeftButton)
        afterMouseDown(event);
    event->accept();
}

void SelectorView::mouseMoveEvent(QMouseEvent* event) {
    // A move event's button() is always NoButton; the held ones are in buttons().
    if ((event->buttons() & Qt::LeftButton) != 0) {
        if (m_nextResponder != nullptr)
            m_nextResponder->mouseDragged(event);
    } else {
        mouseMovedWithoutButton(event);
    }
    event->accept();
}

void SelectorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (m_nextResponder != nullptr)
            m_nextResponder->mouseUp(event);
        afterMouseUp(event);
    } else if (event->button() == Qt::RightButton && m_nextResponder != nullptr) {
        m_nextResponder->rightMouseUp(event);
    }
    event->accept();
}

void SelectorView::keyPressEvent(QKeyEvent* event) {
    // Accepted beforehand, so a handler must call ignore() to pass the key on.
    event->accept();
    if (m_nextResponder != nullptr)
        m_nextResponder->keyDown(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

void SelectorView::enterEvent(QEnterEvent* event) {
    // Key events go to the active window, so the one under the pointer is made active.
    if (window() != nullptr && !window()->isActiveWindow())
        window()->activateWindow();
    QWidget::enterEvent(event);
}

} // namespace Zonepicker
