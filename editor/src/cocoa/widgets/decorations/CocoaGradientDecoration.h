// A gradient from a top colour to a bottom colour over the decoration's rectangle (an empty
// rectangle means the widget's bounds). The plain look draws it straight down whatever its angle.
// Owned by its decorated widget; main thread only.
#pragma once

#include "editor/cocoa/widgets/decorations/CocoaDecoration.h"
#include "editor/core/datatypes/Rect.h"

#include <QColor>

namespace VtMediaLib {
class Color;
}

namespace VtEditor {

class CocoaGradientDecoration : public CocoaDecoration {
public:
    CocoaGradientDecoration(VtMediaLib::Color const& top, VtMediaLib::Color const& bottom, double angle,
                            Rect const& rect);

    void draw(QPainter& painter, QRect const& bounds) const override;

    // Model colours (0 to 255 per component) as Qt colours.
    static QColor qtColor(VtMediaLib::Color const& color);

private:
    QColor m_top;
    QColor m_bottom;
    Rect m_rect;
};

} // namespace VtEditor
