/*
 * Paints the current picture, which enterEvent and leaveEvent swap in place. While the pointer is
 * over the button, image() and sizeHint() therefore go by the hover picture if one is set.
 */
#include "zonecommon/hud/KryHoverButton.h"

#include <QPainter>

namespace Zonecommon {

KryHoverButton::KryHoverButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void KryHoverButton::setImage(QPixmap image) {
    m_image = std::move(image);
    update();
}

void KryHoverButton::setAlternateImage(QPixmap image) {
    m_alternateImage = std::move(image);
    update();
}

QSize KryHoverButton::sizeHint() const {
    // Pixels divided by the picture's ratio give points: 32 pixels at ratio 2 ask for 16.
    return m_image.isNull() ? QSize(16, 16) : m_image.size() / m_image.devicePixelRatio();
}

void KryHoverButton::paintEvent(QPaintEvent*) {
    QPixmap const& shown = isDown() && !m_alternateImage.isNull() ? m_alternateImage : m_image;
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), shown);
}

void KryHoverButton::enterEvent(QEnterEvent* event) {
    // A second enter without a leave between would otherwise save the hover picture as the one to
    // give back.
    if (!m_hovered) {
        m_hovered = true;
        m_origImage = m_image;
        if (!m_hoverImage.isNull())
            m_image = m_hoverImage;
    }
    update();
    QAbstractButton::enterEvent(event);
}

void KryHoverButton::leaveEvent(QEvent* event) {
    if (m_hovered) {
        m_image = m_origImage;
        m_origImage = QPixmap();
        m_hovered = false;
    }
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace Zonecommon
