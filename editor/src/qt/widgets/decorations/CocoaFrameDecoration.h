// A one-pixel frame in one colour over the decoration's rectangle (the view's bounds while that
// rectangle has no width). The edge mask picks the lines: 0 the whole outline; otherwise bit 1 the
// top edge and bit 2 the bottom edge, the last row of the rectangle. Owned by its decorated view;
// main thread only.
#pragma once

#include "editor/qt/widgets/decorations/CocoaDecoration.h"

namespace VtEditor {

class CocoaFrameDecoration : public CocoaDecoration {
public:
    enum Edge : int { Outline = 0, Top = 1, Bottom = 2 };

    CocoaFrameDecoration(VtMediaLib::Color const& color, Rect const& rect, int edgeMask);

    void draw(QPainter& painter, QRectF const& bounds) override;

private:
    QColor m_color;
    int m_edgeMask;
};

} // namespace VtEditor
