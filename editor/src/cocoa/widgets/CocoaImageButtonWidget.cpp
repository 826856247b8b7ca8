/*
 * Implements a button that shows one of two images, in two layers. CocoaImageButton chooses and
 * paints the pixmap; CocoaImageButtonWidget wraps it in a CocoaButton view and loads images by
 * name. Listener, action and state go through the CocoaButton, while images, enabling and
 * auto-repeat go straight to the inner button. After construction, the public calls do nothing
 * once there is no view.
 */
#include "editor/cocoa/widgets/CocoaImageButtonWidget.h"

#include "editor/cocoa/widgets/CocoaButton.h"
#include "editor/cocoa/widgets/CocoaNamedImage.h"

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
    // A toggle shows the alternate while checked, a plain button only while it is held down.
    return isCheckable() ? isChecked() : isDown();
}

void CocoaImageButton::paintEvent(QPaintEvent*) {
    QPixmap shown = showsAlternate() ? m_alternateImage : m_image;
    if (shown.isNull())
        return;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        // The disabled look is generated at each paint from whichever image was chosen, so no
        // separate disabled image is needed.
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    QPainter painter(this);
    // The whole image is stretched to the button's rectangle.
    painter.drawPixmap(QRectF(rect()), shown, QRectF(shown.rect()));
}

CocoaImageButtonWidget::CocoaImageButtonWidget(Point const& position, Widget* parent,
                                               std::string const& imageName,
                                               std::string const& alternateImageName, bool toggle)
    : CocoaWidget(Rect(0, 0, 0, 0), parent,
                  [](QRect const& frame) { return new CocoaButton(frame, new CocoaImageButton()); }) {
    QPixmap const image = QPixmap::fromImage(namedImage(imageName));
    QPixmap const alternate = QPixmap::fromImage(namedImage(alternateImageName));
    CocoaImageButton* button = imageButton();
    button->setImage(image);
    // The view starts out empty and takes its size from the image: a 24 by 16 image at (5, 3)
    // gives a 24 by 16 button there. An image that was not found gives size 0 by 0.
    setGeometry(Rect(position.x(), position.y(), image.width(), image.height()));
    if (!alternate.isNull())
        button->setAlternateImage(alternate);
    button->setCheckable(toggle);
}

// The cast holds because the constructor's lambda creates exactly this type, as it does for
// imageButton below. Callers check view() first.
CocoaButton* CocoaImageButtonWidget::buttonView() const {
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

// Keeps the present geometry, so an image of another size is scaled to fit. An alternate name that
// finds no image leaves the earlier alternate in place.
void CocoaImageButtonWidget::setImage(std::string const& imageName, std::string const& alternateImageName) {
    if (!view())
        return;
    imageButton()->setImage(QPixmap::fromImage(namedImage(imageName)));
    if (QPixmap const alternate = QPixmap::fromImage(namedImage(alternateImageName)); !alternate.isNull())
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
    // With auto-repeat on, Qt sends repeated clicks while the button is held down.
    if (view())
        imageButton()->setAutoRepeat(continuous);
}

} // namespace VtEditor
