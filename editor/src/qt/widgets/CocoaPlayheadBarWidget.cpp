/*
 * Puts a small fixed image into a ClippedImageView at construction and passes later clip and
 * obscuring changes straight to that view, keeping no copy here.
 */
#include "editor/qt/widgets/CocoaPlayheadBarWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "editor/qt/widgets/ClippedImageView.h"

namespace VtEditor {

CocoaPlayheadBarWidget::CocoaPlayheadBarWidget(Rect const&, Widget* parent)
    : CocoaWidget(Rect(3, 2, 0, 0), parent, [](QRect const& frame) { return new ClippedImageView(frame); }) {
    imageView()->setImage(barImage());
}

QImage CocoaPlayheadBarWidget::barImage() {
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels and the loop writes just columns 1 and 2, so this fill
    // is what makes column 0 clear.
    image.fill(Qt::transparent);
    QColor const bar = colorWithVtMediaLibColor(EditorColorManager::playheadBarColor());
    for (int y = 0; y < 2; ++y) {
        image.setPixelColor(1, y, bar);
        image.setPixelColor(2, y, Qt::white);
    }
    return image;
}

ClippedImageView* CocoaPlayheadBarWidget::imageView() const {
    // The unchecked cast relies on the constructor's lambda making a ClippedImageView; a null view
    // stays null, which the methods below test for.
    return static_cast<ClippedImageView*>(view());
}

void CocoaPlayheadBarWidget::setClipRect(Rect const& rect) {
    if (imageView())
        imageView()->setClipRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
}

void CocoaPlayheadBarWidget::addImpObscuringWidget(Widget* widget) {
    if (imageView())
        imageView()->addObscuringWidget(widget);
}

void CocoaPlayheadBarWidget::removeImpObscuringWidget(Widget* widget) {
    if (imageView())
        imageView()->removeObscuringWidget(widget);
}

} // namespace VtEditor
