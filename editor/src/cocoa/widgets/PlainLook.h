// The colours of the plain look every Qt widget of the editor is drawn in until the editor's own
// look comes. Constants only.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace VtEditor::PlainLook {

inline QColor const timelineBackground{43, 43, 43};
inline QColor const rulerBackground{70, 70, 70};
inline QColor const rulerTicks{200, 200, 200};
inline QColor const playhead{220, 30, 30};
inline QColor const clipName{255, 255, 255};
inline QColor const selectionOutline{255, 200, 0};
inline QColor const highlightOutline{80, 170, 255};
inline QColor const trimStrip{255, 255, 255, 90};
inline QColor const trackBackground{55, 55, 55};
inline QColor const tentativeTrack{85, 85, 85};
inline QColor const trackHeader{75, 75, 80};
inline QColor const splitter{30, 30, 30};
inline QColor const markerRail{0, 0, 0, 60};
inline QColor const offlineClip{110, 110, 110};
// The fills of the clip kinds.
inline QColor const movieClip{70, 110, 170};
inline QColor const soundClip{60, 150, 90};
inline QColor const joinedClip{110, 90, 160};
inline QColor const calloutClip{170, 120, 60};
inline QColor const textBoxClip{150, 80, 120};

// The sub-widgets drawn over clips: effect bars, the clip-speed bar, animation arrows and the line
// between them, edge transitions.
inline QColor const effectBar{200, 140, 40};
inline QColor const clipSpeedBar{60, 170, 200};
inline QColor const effectBarName{20, 20, 20};
inline QColor const actionArrow{240, 240, 240};
inline QColor const actionLine{240, 240, 240, 150};
inline QColor const edgeTransition{255, 255, 255, 70};

// A 2-pixel outline just inside the rectangle.
inline void outline(QPainter& painter, QRect const& rect, QColor const& colour) {
    painter.save();
    painter.setPen(QPen(colour, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(1.0, 1.0, -1.0, -1.0));
    painter.restore();
}

} // namespace VtEditor::PlainLook
