// A soft border just inside the decoration's rectangle: rings of rounded rectangles (corner radius
// 8), one pixel apart, in one colour whose alpha grows from 1/n on the innermost ring to 1 on the
// outermost, half a pixel inside the rectangle. Owned by its decorated view; main thread only.
#pragma once

#include "editor/qt/widgets/decorations/CocoaDecoration.h"
#include "medialib/datatypes/Color.h"

namespace VtEditor {

class CocoaGradientFrameDecoration : public CocoaDecoration {
public:
    // The second colour has no part in the drawing.
    CocoaGradientFrameDecoration(VtMediaLib::Color const& first, VtMediaLib::Color const& second,
                                 int ringCount, Rect const& rect);

    void draw(QPainter& painter, QRectF const& bounds) override;
    void setColors(VtMediaLib::Color const& first, VtMediaLib::Color const& second);

    // Ring k (0 the innermost) of n: how far inside the rectangle it runs, and its alpha.
    static double ringInset(int ring, int ringCount);
    static double ringAlpha(int ring, int ringCount);

private:
    VtMediaLib::Color m_color;
    int m_ringCount;
};

} // namespace VtEditor
