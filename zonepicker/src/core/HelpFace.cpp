/*
 * Builds the open and closed help faces and draws their text at any scale. setScale derives the
 * widget's fixed size from the natural size, and paintEvent scales the painter by the same factor,
 * so box and text stay in step. lines() is put together on each call, so a new guide word shows at
 * the next paint.
 */
#include "zonepicker/core/HelpFace.h"

#include <QPainter>

namespace Zonepicker {

HelpFace::HelpFace(QStringList lines, bool guideLine, QSize naturalSize)
    : m_lines(std::move(lines)), m_guideLine(guideLine), m_naturalSize(naturalSize) {
    setScale(1.0);
}

HelpFace* HelpFace::expanded(bool videoMode) {
    QStringList lines{QStringLiteral("Drag to select a region; click to select a window"),
                      QStringLiteral("Drag inside the selection to move it, its edges to resize it"),
                      QStringLiteral("M: magnifier on or off"), QStringLiteral("Esc or right click: cancel"),
                      QStringLiteral("H: hide this help")};
    // Video mode adds the size-guide line and 20 pixels of height for it.
    return new HelpFace(lines, videoMode, QSize(420, videoMode ? 170 : 150));
}

HelpFace* HelpFace::closed(bool) {
    return new HelpFace({QStringLiteral("H: show help")}, false, QSize(130, 30));
}

void HelpFace::setNaturalSize(QSize size) {
    m_naturalSize = size;
    // Fits the widget to the new size at the scale already set.
    setScale(m_scale);
}

void HelpFace::setScale(double scale) {
    m_scale = scale;
    // Fractions are cut: 130 x 30 at 0.75 becomes 97 x 22.
    setFixedSize(QSize(static_cast<int>(m_naturalSize.width() * scale),
                       static_cast<int>(m_naturalSize.height() * scale)));
    update();
}

void HelpFace::setGuideToggleText(QString text) {
    m_guideToggle = std::move(text);
    update();
}

QStringList HelpFace::lines() const {
    QStringList all = m_lines;
    if (m_guideLine)
        all << QStringLiteral("G: size guides %1").arg(m_guideToggle);
    return all;
}

void HelpFace::paintEvent(QPaintEvent* event) {
    RoundedHUDView::paintEvent(event);
    QPainter painter(this);
    painter.scale(m_scale, m_scale);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Baselines in natural units: 22, 46 and so on, up to 142 for a sixth line.
    int y = 22;
    for (QString const& line : lines()) {
        painter.drawText(QPointF(12, y), line);
        y += 24;
    }
}

} // namespace Zonepicker
