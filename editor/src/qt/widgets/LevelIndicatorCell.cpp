/*
 * Each draw recomputes the bounds from the frame, then paints background, segments and clip mark
 * in that order, so the mark lies on top. The clip colour's alpha is the only memory of an earlier
 * overload and changes with every draw, so the fade's speed follows the redraw rate.
 */
#include "editor/qt/widgets/LevelIndicatorCell.h"

#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

constexpr double kSegmentSpacing = 2.0;
constexpr double kClipMarkWidth = 3.0;
constexpr double kClipFadeStep = 0.05;

} // namespace

LevelIndicatorCell::LevelIndicatorCell()
    : m_clipIndicatorColor(255, 60, 60, 0), m_segmentColor(241, 241, 241) {
    QImage const& tile = namedImage("BackgroundTile");
    if (tile.isNull())
        throw std::logic_error("pattern is nil");
    m_fillColor = QBrush(tile);
}

void LevelIndicatorCell::setBounds(QRectF const& frame) {
    // Rounds outwards: a frame from 10.2 to 15.8 becomes 10 to 16, giving x 10.5 and width 6.
    double const left = std::floor(frame.left());
    double const top = std::floor(frame.top());
    double const right = std::ceil(frame.right());
    double const bottom = std::ceil(frame.bottom());
    m_bounds = QRectF(left + 0.5, top + 0.5, right - left, bottom - top);
}

int LevelIndicatorCell::segmentCount() const {
    // Half the width is the full count, one segment per two points: with range 0 to 1, value 0.5
    // and width 100, 25 segments light.
    float const share = static_cast<float>(m_value) / static_cast<float>(m_maximum - m_minimum);
    return static_cast<int>(share * (static_cast<float>(m_bounds.width()) * 0.5f));
}

void LevelIndicatorCell::drawWithFrame(QPainter& painter, QRectF const& frame) {
    setBounds(frame);
    drawBackground(painter);
    int const count = segmentCount();
    drawSegments(painter, count);
    if (count >= static_cast<int>(m_bounds.width() * 0.5))
        m_clipIndicatorColor.setAlphaF(1.0f);
    drawClipIndicator(painter);
}

void LevelIndicatorCell::drawBackground(QPainter& painter) const {
    painter.fillRect(m_bounds, m_fillColor);
}

void LevelIndicatorCell::drawSegments(QPainter& painter, int count) const {
    painter.save();
    painter.setPen(QPen(m_segmentColor, 1.0));
    double x = m_bounds.x();
    double const top = m_bounds.y() + 1.0;
    // Leaves one point free at both ends: y 0.5 and height 10 give a line from 1.5 to 9.5.
    double const bottom = top + m_bounds.height() - 2.0;
    for (int i = 0; i < count; ++i) {
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        x += kSegmentSpacing;
    }
    painter.restore();
}

void LevelIndicatorCell::drawClipIndicator(QPainter& painter) {
    painter.fillRect(QRectF(m_bounds.x() + m_bounds.width() - kClipMarkWidth, m_bounds.y() + 1.0,
                            kClipMarkWidth, m_bounds.height() - 2.0),
                     m_clipIndicatorColor);
    // Fades after painting, so a fresh clip shows at full strength once; about 20 further draws
    // then bring it to 0, where the maximum stops it.
    m_clipIndicatorColor.setAlphaF(
        std::max(0.0f, m_clipIndicatorColor.alphaF() - static_cast<float>(kClipFadeStep)));
}

} // namespace VtEditor
