// A linear gradient through two or three evenly spaced colours at an angle in degrees (0 runs from
// left to right, 90 from top to bottom), over the decoration's rectangle: a rectangle without width
// means the view's bounds, one without height the bounds' height. The gradient is rendered into an
// image once per size; later draws at that size only composite the image. A gradient of one colour
// throughout is drawn as a fill, without an image. Owned by its decorated
// view; main thread only.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/qt/widgets/decorations/CocoaDecoration.h"

#include <QImage>
#include <vector>

namespace VtEditor {

class CocoaGradientDecoration : public CocoaDecoration {
public:
    CocoaGradientDecoration(std::vector<VtMediaLib::Color> const& colors, double angleDegrees,
                            Rect const& rect);

    void draw(QPainter& painter, QRectF const& bounds) override;

    // Where the gradient goes in a view of these bounds.
    QRectF targetRect(QRectF const& bounds) const;
    // How often the gradient was rendered into its image.
    int renderCount() const { return m_renderCount; }
    bool hasCachedImage() const { return !m_cache.isNull(); }

private:
    void render(QSize const& size);

    std::vector<QColor> m_colors;
    double m_angleDegrees;
    QImage m_cache;
    int m_renderCount = 0;
};

} // namespace VtEditor
