// A decoration of the Qt half: a layer a decorated view draws over its bounds, in the order the
// decorations were added. Owned by its decorated view; main thread only.
#pragma once

#include "editor/core/widgets/DecoratedWidget.h"

#include <QColor>

class QPainter;
class QRectF;

namespace VtMediaLib {
class Color;
}

namespace VtEditor {

class CocoaDecoration : public Decoration {
public:
    using Decoration::Decoration;

    // Bounds: the view's own rectangle (empty without a view).
    virtual void draw(QPainter& painter, QRectF const& bounds) = 0;

    // Model colours (0 to 255 per component) as Qt colours.
    static QColor qtColor(VtMediaLib::Color const& color);
    // The decoration's rectangle as Qt's, unchanged.
    QRectF qtRect() const;
};

} // namespace VtEditor
