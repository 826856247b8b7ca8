// Draws a clip's name on its view: white text with a 1-point black shadow, 20 points right of the
// thumbnail or of the left edge of the clip's visible part, whichever is further right, so the name
// stays in view while the clip is scrolled partly off screen. Owned by the clip view; main thread
// only.
#pragma once

#include "editor/qt/widgets/CocoaDecoratorProtocol.h"

#include <QFont>
#include <QString>
#include <optional>

namespace VtEditor {

class CocoaMediaView;
class MediaWidget;

class NameDecorator : public CocoaDecoratorProtocol {
public:
    NameDecorator(MediaWidget* widget, CocoaMediaView* view);

    void drawDecoratorInBounds(QPainter& painter, QRectF const& bounds, QRectF const& dirty,
                               double opacity) override;
    // Where the name lay at its last drawing, grown by 2 points, at the current text position.
    QRectF frame() const override;
    std::pair<double, double> drawnRows(QRectF const& bounds) override;

    // The white text's x for a thumbnail width and the visible part's left edge.
    static double textX(double thumbnailWidth, double visibleLeft);
    static QFont const& font();

private:
    double currentTextX() const;
    double textTop(QRectF const& bounds) const;
    // The label and what Qt measures of it in the font, kept while the label stays.
    void measure(QString const& text, QSizeF const& bounds);

    MediaWidget* m_mediaWidget;
    CocoaMediaView* m_mediaView;
    QRectF m_frame;
    // The label read for the rows, kept for the drawing that comes right after them in those bounds.
    std::optional<QString> m_labelForDrawing;
    QRectF m_labelBounds;
    QString m_measuredText;
    bool m_measured = false;
    QSizeF m_measuredBounds;
    QRectF m_textBounds;
    // The pixels the text can cover drawn at the origin, the baseline at 0.
    QRectF m_ink;
};

} // namespace VtEditor
