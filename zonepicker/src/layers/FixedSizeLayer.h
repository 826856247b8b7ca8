// A panel that never grows beyond a fixed size and paints a dark gradient under a faint texture (the
// "Ready to record" panel). The zero size sets no limit. Main thread only.
#pragma once

#include "zonepicker/layers/Layer.h"

#include <QSizeF>

namespace Zonepicker {

class FixedSizeLayer : public Layer {
public:
    static std::shared_ptr<FixedSizeLayer> create(QSizeF fixedSize);

    QSizeF fixedSize() const { return m_fixedSize; }
    // Leaves the current frame as it is.
    void setFixedSize(QSizeF size) { m_fixedSize = size; }
    // Too wide or too high in either direction: both width and height become the fixed ones.
    void setFrame(QRectF frame) override;

protected:
    void drawInContext(QPainter& painter, QRectF rect) const override;

private:
    FixedSizeLayer() = default;
    QSizeF m_fixedSize;
};

} // namespace Zonepicker
