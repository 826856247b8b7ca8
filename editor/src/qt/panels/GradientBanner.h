// The dark banner of the panel layouts: a grey gradient, lighter at the top, over a soft shadow that
// falls three points right and down, with a dark outline; the bottom three points of the view hold
// the shadow. `FilterGradientBanner` is its variant for filter headings. Drawn top-down; main thread.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace VtEditor {

class GradientBanner : public QWidget {
public:
    explicit GradientBanner(QWidget* parent = nullptr);

    // The banners' gradient in the rectangle over the shadow that its shape casts at the offset
    // (points right and down): black at 0.4, softened by a blur of 1.5 points.
    static void drawShadowedGradient(QPainter& painter, QRectF const& banner, QPointF const& shadowOffset);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VtEditor
