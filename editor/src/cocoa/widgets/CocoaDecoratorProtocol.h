// What a clip view draws besides its own box: the waveform below its sub-widgets, the name above
// them. A decorator draws itself into the bounds it is given, in list order; top-level decorators
// also say where they drew last. Called on the main thread only.
#pragma once

#include <QRectF>

class QPainter;

namespace VtEditor {

class CocoaDecoratorProtocol {
public:
    virtual ~CocoaDecoratorProtocol() = default;

    virtual void drawDecoratorInBounds(QPainter& painter, QRectF const& bounds, QRectF const& dirty,
                                       double opacity) = 0;
    // The area the decorator covered at its last drawing (empty: none).
    virtual QRectF frame() const { return {}; }
};

} // namespace VtEditor
