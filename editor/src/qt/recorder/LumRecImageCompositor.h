// Puts a recording's camera picture into its screen picture as a picture-in-picture, as a recording
// bundle's thumbnail shows it: the camera at 30 % of the screen's width, in the top right corner
// (alignment 1) or the bottom right one (any other). Sizes and places are in the pictures' own
// bottom-up coordinates. Stateless; any thread.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

namespace VtEditor {

class LumRecImageCompositor {
public:
    static QSizeF scaledPipSize(QSizeF pipSize, QSizeF screenSize);
    static QRectF pipLocation(QSizeF screenSize, QSizeF pipSize, int pipAlignment);
    // The screen picture itself when either picture is missing.
    static QImage compositeScreenImage(QImage const& screen, QImage const& pip, int pipAlignment = 0);
};

} // namespace VtEditor
