// Draws a clip's name on its view: white text with a 1-point black shadow, 20 points right of the
// thumbnail or of the left edge of the clip's visible part, whichever is further right, so the name
// stays in view while the clip is scrolled partly off screen. Owned by the clip view; main thread
// only.
#pragma once

#include "editor/cocoa/widgets/CocoaDecoratorProtocol.h"

#include <QFont>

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

    // The white text's x for a thumbnail width and the visible part's left edge.
    static double textX(double thumbnailWidth, double visibleLeft);
    static QFont const& font();

private:
    double currentTextX() const;

    MediaWidget* m_mediaWidget;
    CocoaMediaView* m_mediaView;
    QRectF m_frame;
};

} // namespace VtEditor
