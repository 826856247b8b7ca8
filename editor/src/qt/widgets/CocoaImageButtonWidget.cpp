/*
 * Builds an image button from two layers: a widget that loads images by name and forwards calls,
 * and a Qt button that picks and paints one of its two images. The constructor puts the image
 * button inside a button view, and the later casts rely on that nesting. State, listener and
 * action go through the button view; images, enabling and repeat go straight to the inner button.
 */
#include "editor/qt/widgets/CocoaImageButtonWidget.h"

#include "editor/qt/widgets/CocoaButton.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QPainter>
#include <QStyleOption>

namespace VtEditor {

void CocoaImageButton::setImage(QPixmap const& image) {
    m_image = image;
    update();
}

void CocoaImageButton::setAlternateImage(QPixmap const& image) {
    m_alternateImage = image;
    update();
}

bool CocoaImageButton::showsAlternate() const {
    if (m_alternateImage.isNull())
        return false;
    // A toggle follows its checked state, even while pressed; a plain button follows the mouse.
    // Without a second image the first one serves for both.
    return isCheckable() ? isChecked() : isDown();
}

void CocoaImageButton::paintEvent(QPaintEvent*) {
    QPixmap shown = showsAlternate() ? m_alternateImage : m_image;
    if (shown.isNull())
        return;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        // The style derives the disabled look from whichever image is on show, so a disabled
        // toggle that is on still differs from one that is off.
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    QPainter painter(this);
    // Between one and two device pixels to a point the doubled drawing is scaled down.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(rect()), shown, QRectF(shown.rect()));
}

CocoaImageButtonWidget::CocoaImageButtonWidget(Point const& position, Widget* parent,
                                               std::string const& imageName,
                                               std::string const& alternateImageName, bool toggle)
    : CocoaWidget(Rect(0, 0, 0, 0), parent,
                  [](QRect const& frame) { return new CocoaButton(frame, new CocoaImageButton()); }) {
    // The base is built with an empty rectangle because the size is known only once the image is
    // loaded for this button's pixel ratio.
    CocoaImageButton* button = imageButton();
    qreal const ratio = button->devicePixelRatioF();
    QPixmap const image = namedPixmap(imageName, ratio);
    QPixmap const alternate = namedPixmap(alternateImageName, ratio);
    button->setImage(image);
    // Size in points, not pixels: an image 48 pixels wide with a ratio of 2 makes a button 24
    // wide.
    QSize const size = image.deviceIndependentSize().toSize();
    setGeometry(Rect(position.x(), position.y(), size.width(), size.height()));
    if (!alternate.isNull())
        button->setAlternateImage(alternate);
    button->setCheckable(toggle);
}

CocoaButton* CocoaImageButtonWidget::buttonView() const {
    // Valid because the constructor's lambda makes no other kind of view.
    return static_cast<CocoaButton*>(view());
}

CocoaImageButton* CocoaImageButtonWidget::imageButton() const {
    return static_cast<CocoaImageButton*>(buttonView()->button());
}

void CocoaImageButtonWidget::setListener(ButtonListener* listener) {
    if (view())
        buttonView()->setListener(listener, this);
}

void CocoaImageButtonWidget::setAction(Action action) {
    if (view())
        buttonView()->setAction(std::move(action), this);
}

void CocoaImageButtonWidget::setImage(std::string const& imageName, std::string const& alternateImageName) {
    if (!view())
        return;
    // Only the pictures change here: the widget keeps the size of its first image, and the new one
    // is stretched to it.
    qreal const ratio = imageButton()->devicePixelRatioF();
    imageButton()->setImage(namedPixmap(imageName, ratio));
    // A name that yields no image leaves the earlier second image in place.
    if (QPixmap const alternate = namedPixmap(alternateImageName, ratio); !alternate.isNull())
        imageButton()->setAlternateImage(alternate);
}

void CocoaImageButtonWidget::setEnabled(bool enabled) {
    if (view())
        imageButton()->setEnabled(enabled);
}

int CocoaImageButtonWidget::state() const {
    return view() ? buttonView()->state() : 0;
}

void CocoaImageButtonWidget::setState(int state) {
    if (view())
        buttonView()->setState(state);
}

void CocoaImageButtonWidget::setAccessibilityTitle(std::string const& title) {
    if (view())
        imageButton()->setAccessibleName(QString::fromStdString(title));
}

void CocoaImageButtonWidget::setContinuous(bool continuous) {
    if (view())
        imageButton()->setAutoRepeat(continuous);
}

} // namespace VtEditor
