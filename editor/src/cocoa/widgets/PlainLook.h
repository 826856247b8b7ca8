// The colours of the plain look every Qt widget of the editor is drawn in until the editor's own
// look comes. Constants only.
#pragma once

#include <QColor>

namespace VtEditor::PlainLook {

inline QColor const timelineBackground{43, 43, 43};
inline QColor const rulerBackground{70, 70, 70};
inline QColor const rulerTicks{200, 200, 200};
inline QColor const playhead{220, 30, 30};
inline QColor const clipName{255, 255, 255};
inline QColor const selectionOutline{255, 200, 0};
inline QColor const highlightOutline{80, 170, 255};
inline QColor const trimStrip{255, 255, 255, 90};

} // namespace VtEditor::PlainLook
