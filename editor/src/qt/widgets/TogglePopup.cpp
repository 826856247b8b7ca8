/*
 * Draws a two-state button with a pop-up image at its right and splits left clicks between them:
 * one inside popUpZone opens the menu, one elsewhere flips the button. The two states are
 * separate: m_buttonState is the toggle, reported to the delegate when it changes, while
 * m_popUpState only follows the menu being open. The delegate, if set, is called before the menu
 * is shown and again as it closes.
 */
#include "editor/qt/widgets/TogglePopup.h"

#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>
#include <stdexcept>

namespace VtEditor {

namespace {

constexpr double kPopUpZoneWidth = 25.0;
constexpr double kPopUpZoneBottom = 11.0;
constexpr int kLabelFontPixels = 10;

} // namespace

TogglePopup::TogglePopup(QRect const& frame, QWidget* parent)
    : QWidget(parent), m_popUpImageUp(namedPixmap("PopUpNormal", devicePixelRatioF())),
      m_popUpImageDown(namedPixmap("PopUpPressed", devicePixelRatioF())), m_menu(std::make_unique<QMenu>()) {
    // Both images are required here, so painting and menu placement use them without checking
    // again.
    if (m_popUpImageUp.isNull())
        throw std::logic_error("popUpImageUp is MIA");
    if (m_popUpImageDown.isNull())
        throw std::logic_error("m_popUpImageDown is MIA");
    setGeometry(frame);
}

TogglePopup::~TogglePopup() = default;

void TogglePopup::setButtonState(int state) {
    // Setting the current state again does nothing, so the delegate hears only of real changes,
    // and by then the new state is stored.
    if (state == m_buttonState)
        return;
    m_buttonState = state;
    update();
    if (m_delegate)
        m_delegate->togglePopUpStateChanged(this, state);
}

void TogglePopup::setPopUpState(int state) {
    if (state == m_popUpState)
        return;
    m_popUpState = state;
    update();
}

void TogglePopup::setButtonOnImage(QPixmap const& image) {
    m_buttonOnImage = image;
    update();
}

void TogglePopup::setButtonOffImage(QPixmap const& image) {
    m_buttonOffImage = image;
    update();
}

QAction* TogglePopup::addItemWithTitle(QString const& title) {
    return m_menu->addAction(title);
}

QAction* TogglePopup::itemWithRepresentedObject(void const* object) const {
    for (QAction* action : m_menu->actions()) {
        // An item without data reads as null, so searching for null finds the first such item,
        // which may be a heading.
        if (action->data().value<void*>() == object)
            return action;
    }
    return nullptr;
}

QAction* TogglePopup::addSeparatorLabel(QString const& title) {
    auto* label = new QLabel(title);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(kLabelFontPixels);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::darkGray);
    label->setPalette(palette);
    label->setContentsMargins(6, 2, 6, 2);
    // The menu owns the action and the action owns its label, so both go with the menu.
    auto* heading = new QWidgetAction(m_menu.get());
    heading->setDefaultWidget(label);
    heading->setEnabled(false);
    m_menu->addAction(heading);
    return heading;
}

QRectF TogglePopup::popUpZone() const {
    // In a widget of 100 by 40 the zone spans x 75 to 100 and y 0 to 29; a click in the bottom 11
    // pixels toggles the button, even under the pop-up image.
    return QRectF(width() - kPopUpZoneWidth, 0.0, kPopUpZoneWidth, height() - kPopUpZoneBottom);
}

void TogglePopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Any state but 1 shows the off image, and a click turns any state but 0 into 0.
    QPixmap const& button = m_buttonState == 1 ? m_buttonOnImage : m_buttonOffImage;
    if (!button.isNull())
        painter.drawPixmap(QRectF(0, 0, width() - popUpWidth, height()), button, QRectF(button.rect()));
    QPixmap const& popUp = m_popUpState == 1 ? m_popUpImageDown : m_popUpImageUp;
    painter.drawPixmap(QRectF(width() - popUpWidth, 0, popUpWidth, height()), popUp, QRectF(popUp.rect()));
}

void TogglePopup::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (popUpZone().contains(event->position()))
        openMenu();
    else
        setButtonState(m_buttonState == 0 ? 1 : 0);
}

// The menu opens below the pop-up image without a loop of its own; it is shown pressed until the
// menu closes.
void TogglePopup::openMenu() {
    // Called before the menu is placed, so items the delegate adds now appear in this opening.
    if (m_delegate)
        m_delegate->willDisplayTogglePopUp(this);
    setPopUpState(1);
    // popup returns at once, so closing is learned from the signal. The connection serves one
    // opening only; a lasting one would add another delegate call with each opening.
    QObject::connect(
        m_menu.get(), &QMenu::aboutToHide, this,
        [this] {
            setPopUpState(0);
            if (m_delegate)
                m_delegate->didDisplayTogglePopUp(this);
        },
        Qt::SingleShotConnection);
    // The image's width is taken in device-independent units, as widget coordinates are: 50 pixels
    // at a ratio of 2 count as 25.
    m_menu->popup(
        mapToGlobal(QPoint(width() - int(m_popUpImageUp.deviceIndependentSize().width()), height())));
}

} // namespace VtEditor
