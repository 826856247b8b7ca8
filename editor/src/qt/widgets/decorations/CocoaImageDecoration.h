// A named image scaled into the decoration's own rectangle (the view's bounds while that has no
// width or no height). A name that finds no image draws nothing. Owned by its decorated view; main
// thread only.
#pragma once

#include "editor/qt/widgets/decorations/CocoaDecoration.h"

#include <QPixmap>
#include <QRectF>
#include <string>

namespace VtEditor {

class CocoaImageDecoration : public CocoaDecoration {
public:
    CocoaImageDecoration(std::string const& imageName, Rect const& rect);

    void draw(QPainter& painter, QRectF const& bounds) override;

private:
    QPixmap m_image;
    QRectF m_destination;
};

} // namespace VtEditor
