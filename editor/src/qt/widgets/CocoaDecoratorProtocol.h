// What a clip view draws besides its own box: the waveform below its sub-widgets, the name above
// them. A decorator draws itself into the bounds it is given, in list order; top-level decorators
// also say where they drew last. Called on the main thread only.
#pragma once

#include <QRectF>
#include <limits>
#include <utility>

class QPainter;

namespace VtEditor {

class CocoaDecoratorProtocol {
public:
    virtual ~CocoaDecoratorProtocol() = default;

    virtual void drawDecoratorInBounds(QPainter& painter, QRectF const& bounds, QRectF const& dirty,
                                       double opacity) = 0;
    // The area the decorator covered at its last drawing (empty: none).
    virtual QRectF frame() const { return {}; }
    // The rows, from the first to past the last, that a drawing in these bounds may touch, so the
    // view clips only what is drawn (an empty range: none). Unknown by default: all.
    virtual std::pair<double, double> drawnRows(QRectF const&) {
        return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    }
};

} // namespace VtEditor
