// A named image repeated over the whole view, tiles starting at the view's top-left corner. A name
// that finds no image draws nothing. Owned by its decorated view; main thread only.
#pragma once

#include "editor/qt/widgets/decorations/CocoaDecoration.h"

#include <QPixmap>
#include <string>

namespace VtEditor {

class CocoaPatternDecoration : public CocoaDecoration {
public:
    explicit CocoaPatternDecoration(std::string const& imageName);

    void draw(QPainter& painter, QRectF const& bounds) override;

private:
    QPixmap m_image;
};

} // namespace VtEditor
