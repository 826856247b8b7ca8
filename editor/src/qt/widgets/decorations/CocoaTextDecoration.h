// One line of text in one colour, centred on the view's size, in the application font at a pixel
// size. Owned by its decorated view; main thread only.
#pragma once

#include "editor/qt/widgets/decorations/CocoaDecoration.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <string>

namespace VtEditor {

class CocoaTextDecoration : public CocoaDecoration {
public:
    CocoaTextDecoration(VtMediaLib::Color const& color, std::string const& text, int size);

    void draw(QPainter& painter, QRectF const& bounds) override;

    // Where text of that size starts in a view of those bounds: centred on the bounds' size, the
    // bounds' origin not added.
    static QPointF textOrigin(QSizeF const& bounds, QSizeF const& text);

private:
    QColor m_color;
    QString m_text;
    int m_size;
};

} // namespace VtEditor
