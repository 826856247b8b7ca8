/*
 * Builds a Qt push button inside a CocoaButton view and passes later calls on to one or the other.
 * The setters and state() first test that the view exists; buttonView() and pushButton() do not,
 * so their callers must.
 */
#include "editor/qt/widgets/CocoaButtonWidget.h"

#include "editor/qt/widgets/CocoaButton.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QPushButton>
#include <cmath>

namespace VtEditor {

namespace {

// The font size of the smallest controls.
constexpr int kSmallControlFontPixels = 9;
// What a button's height keeps free around its image.
constexpr double kImageMargin = 8.0;

} // namespace

// A 40 by 32 image in a button 24 high may be 16 high, so its width is 16 * 40 / 32 = 20. An image
// that fits is returned as it is, and so is one without height, which keeps zero out of the
// division.
QSize CocoaButtonWidget::imageSizeForButton(QSize const& image, double buttonHeight) {
    int const most = static_cast<int>(buttonHeight - kImageMargin);
    if (image.height() <= most || image.height() <= 0)
        return image;
    double const width = static_cast<double>(most) * image.width() / image.height();
    return QSize(static_cast<int>(std::lround(width)), most);
}

CocoaButtonWidget::CocoaButtonWidget(Rect const& geometry, Widget* parent, std::string const& title,
                                     ButtonListener* listener, bool toggle, std::string const& imageName)
    : CocoaWidget(geometry, parent,
                  [](QRect const& frame) { return new CocoaButton(frame, new QPushButton()); }) {
    buttonView()->setListener(listener, this);
    QPushButton* button = pushButton();
    button->setText(QString::fromStdString(title));
    button->setAutoRepeat(false);
    button->setCheckable(toggle);
    button->setChecked(false);
    if (QPixmap const image = QPixmap::fromImage(namedImage(imageName)); !image.isNull()) {
        button->setIcon(namedIcon(imageName));
        // Worked out from the height at construction only; a later resize leaves the icon at this
        // size.
        button->setIconSize(imageSizeForButton(image.size(), geometry.height()));
    }
    QFont font = button->font();
    font.setPixelSize(kSmallControlFontPixels);
    button->setFont(font);
}

CocoaButton* CocoaButtonWidget::buttonView() const {
    // The static casts here and in pushButton() hold because the constructor's function makes
    // exactly these two types.
    return static_cast<CocoaButton*>(view());
}

QPushButton* CocoaButtonWidget::pushButton() const {
    return static_cast<QPushButton*>(buttonView()->button());
}

void CocoaButtonWidget::setEnabled(bool enabled) {
    if (view())
        pushButton()->setEnabled(enabled);
}

int CocoaButtonWidget::state() const {
    return view() ? buttonView()->state() : 0;
}

void CocoaButtonWidget::setState(int state) {
    if (view())
        buttonView()->setState(state);
}

void CocoaButtonWidget::setAccessibilityTitle(std::string const& title) {
    if (view())
        pushButton()->setAccessibleName(QString::fromStdString(title));
}

} // namespace VtEditor
