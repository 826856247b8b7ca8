// A segmented level meter (the recorder window's sound levels): the "BackgroundTile" pattern as
// background, one light vertical line every 2 points up to the level, and a red clip mark at the
// right end that lights fully when the level fills the meter and fades by 0.05 of opacity at each
// following draw. Main thread only.
#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>

class QPainter;

namespace VtEditor {

class LevelIndicatorCell {
public:
    // std::logic_error "pattern is nil" when the "BackgroundTile" image is missing.
    LevelIndicatorCell();

    void setMinValue(double value) { m_minimum = value; }
    void setMaxValue(double value) { m_maximum = value; }
    void setDoubleValue(double value) { m_value = value; }
    double doubleValue() const { return m_value; }

    QBrush const& fillColor() const { return m_fillColor; }
    void setFillColor(QBrush const& brush) { m_fillColor = brush; }
    QColor const& clipIndicatorColor() const { return m_clipIndicatorColor; }
    void setClipIndicatorColor(QColor const& colour) { m_clipIndicatorColor = colour; }
    QColor const& segmentColor() const { return m_segmentColor; }
    void setSegmentColor(QColor const& colour) { m_segmentColor = colour; }

    // The frame's integral rectangle moved by half a point, so that lines fall on pixel centres.
    void setBounds(QRectF const& frame);
    QRectF const& bounds() const { return m_bounds; }
    // The number of segments the value lights in the current bounds.
    int segmentCount() const;

    void drawWithFrame(QPainter& painter, QRectF const& frame);
    void drawBackground(QPainter& painter) const;
    void drawSegments(QPainter& painter, int count) const;
    void drawClipIndicator(QPainter& painter);

private:
    double m_minimum = 0.0;
    double m_maximum = 1.0;
    double m_value = 0.0;
    QBrush m_fillColor;
    QColor m_clipIndicatorColor;
    QColor m_segmentColor;
    QRectF m_bounds;
};

} // namespace VtEditor
