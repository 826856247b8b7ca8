/*
 * Ties a Qt menu to core menu items through a map keyed by QAction, which holds the items of the
 * main menu and of the sub-menus alike. A press refreshes the enabled state of every item in that
 * map and pops the menu up; a triggered action is looked up in the map and its item performed.
 * Sub-menus keep a second map of their own, used only to find items by title. Because an item's
 * action may destroy the widget, the lookup and the destructor are arranged so that neither the
 * running item nor the menu is freed too early.
 */
#include "editor/qt/widgets/CocoaPopUpButtonWidget.h"

#include "editor/qt/widgets/CocoaButton.h"
#include "editor/qt/widgets/CocoaMenuItem.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace VtEditor {

namespace {

// Returns the first exact match in menu order, or null. The entry that opens a sub-menu can match
// too, but it has no item in the widget's map, so selecting it by title does nothing.
QAction* actionWithTitle(QMenu const& menu, std::string const& title) {
    QString const text = QString::fromStdString(title);
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// --- the button

void ImagePopUpButton::setImage(QPixmap const& image) {
    m_image = image;
    update();
}

void ImagePopUpButton::setAltImage(QPixmap const& image) {
    m_altImage = image;
    update();
}

// The menu opens without a loop of its own: the button shows pressed until it closes.
void ImagePopUpButton::openMenu() {
    QMenu* menu = m_widget ? m_widget->menu() : nullptr;
    if (!menu)
        return;
    m_widget->enableDisableMenus();
    setDown(true);
    // The connection removes itself after one use; a lasting one would add another handler at
    // every opening. The button is its context, so the handler goes away with the button.
    QObject::connect(
        menu, &QMenu::aboutToHide, this, [this] { setDown(false); }, Qt::SingleShotConnection);
    menu->popup(mapToGlobal(rect().bottomLeft()));
}

// The base handler is not called, so a press opens the menu without starting a normal click. Other
// buttons are ignored and travel on to the parent.
void ImagePopUpButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    openMenu();
}

// QToolButton would take the release of a button that is down as a click and raise it, although
// the menu is still open. Swallowing the event leaves that to the aboutToHide handler.
void ImagePopUpButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void ImagePopUpButton::paintEvent(QPaintEvent* event) {
    if (m_image.isNull()) {
        QToolButton::paintEvent(event);
        return;
    }
    QPixmap const& shown = isDown() && !m_altImage.isNull() ? m_altImage : m_image;
    QPainter painter(this);
    // The whole pixmap is stretched over the button, whatever the proportions of either.
    painter.drawPixmap(QRectF(rect()), shown, QRectF(shown.rect()));
}

// --- sub-menus

std::shared_ptr<MenuItem> CocoaPopUpButtonWidget::Menu::addItem(std::string const& title, ItemAction action,
                                                                EnabledTest enabled) {
    QAction* made = m_menu->addAction(QString::fromStdString(title));
    std::shared_ptr<MenuItem> item = m_widget.makeItem(made, std::move(action), std::move(enabled));
    // makeItem has already put the item in the widget's map, which serves running and enabling;
    // this entry serves itemWithTitle. Unlike createItem, an equal title replaces nothing here,
    // and a lookup then finds the earlier item.
    m_items.emplace(made, item);
    return item;
}

// With no match the search is for a null key, which the map never holds, so the result is null.
// The returned pointer is borrowed from the map.
MenuItem* CocoaPopUpButtonWidget::Menu::itemWithTitle(std::string const& title) {
    auto const found = m_items.find(actionWithTitle(*m_menu, title));
    return found == m_items.end() ? nullptr : found->second.get();
}

// --- the widget

CocoaPopUpButtonWidget::CocoaPopUpButtonWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) { return new CocoaButton(frame, new ImagePopUpButton(this)); }),
      m_menu(std::make_unique<QMenu>()) {
    popUpButton()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    popUpButton()->setText(QString());
}

// The button's view may outlive the widget until the event loop frees it: it no longer opens the
// menu. An item's action may release the widget while the menu still handles the click that chose
// it, so the menu, its items cut off from the widget, goes once that is done.
CocoaPopUpButtonWidget::~CocoaPopUpButtonWidget() {
    if (view())
        static_cast<CocoaButton*>(view())->button()->setEnabled(false);
    // The map includes the sub-menus' actions, and every connection made in makeItem has the main
    // menu as its receiver, so this one loop cuts all the handlers that hold the widget's pointer.
    for (auto const& entry : m_items)
        QObject::disconnect(entry.first, nullptr, m_menu.get(), nullptr);
    m_subMenus.clear();
    m_items.clear();
    m_menu->hide();
    m_menu.release()->deleteLater();
}

ImagePopUpButton* CocoaPopUpButtonWidget::popUpButton() const {
    return view() ? static_cast<ImagePopUpButton*>(static_cast<CocoaButton*>(view())->button()) : nullptr;
}

std::shared_ptr<MenuItem> CocoaPopUpButtonWidget::makeItem(QAction* action, ItemAction perform,
                                                           EnabledTest enabled) {
    auto item = std::make_shared<CocoaMenuItem>(action, std::move(perform), std::move(enabled));
    m_items.emplace(action, item);
    // The main menu is the context even for a sub-menu's action; the destructor relies on that
    // when it disconnects.
    QObject::connect(action, &QAction::triggered, m_menu.get(),
                     [this, action] { performActionForItem(action); });
    return item;
}

std::shared_ptr<MenuItem> CocoaPopUpButtonWidget::createItem(std::string const& title, ItemAction action,
                                                             EnabledTest enabled) {
    if (QAction* earlier = actionWithTitle(*m_menu, title)) {
        // The entry leaves the map before its action is deleted, so no key points to a freed
        // action; removeAction only detaches it. The replacement is appended: creating A again in
        // a menu of A, B, C gives B, C, A.
        m_items.erase(earlier);
        m_menu->removeAction(earlier);
        delete earlier;
    }
    return makeItem(m_menu->addAction(QString::fromStdString(title)), std::move(action), std::move(enabled));
}

PopUpButtonWidget::Menu* CocoaPopUpButtonWidget::addSubMenu(std::string const& title) {
    QMenu* subMenu = m_menu->addMenu(QString::fromStdString(title));
    // Each wrapper is allocated separately, so the returned pointer stays valid when the vector
    // grows. The QMenu itself belongs to the main menu.
    m_subMenus.push_back(std::make_unique<Menu>(*this, subMenu));
    return m_subMenus.back().get();
}

void CocoaPopUpButtonWidget::selectItem(std::string const& title) {
    if (QAction* action = actionWithTitle(*m_menu, title))
        performActionForItem(action);
}

void CocoaPopUpButtonWidget::setTitle(std::string const& text) {
    if (ImagePopUpButton* button = popUpButton())
        button->setText(QString::fromStdString(text));
}

void CocoaPopUpButtonWidget::addSeparator() {
    m_menu->addSeparator();
}

void CocoaPopUpButtonWidget::setImage(std::string const& imageName) {
    if (ImagePopUpButton* button = popUpButton())
        button->setImage(QPixmap::fromImage(namedImage(imageName)));
}

void CocoaPopUpButtonWidget::setAltImage(std::string const& imageName) {
    if (ImagePopUpButton* button = popUpButton())
        button->setAltImage(QPixmap::fromImage(namedImage(imageName)));
}

// The index counts every entry, including separators and sub-menus: in A, separator, B the index
// of B is 2. An index out of range changes nothing, and later title lookups go by the new text.
void CocoaPopUpButtonWidget::setItemText(int index, std::string const& text) {
    QList<QAction*> const actions = m_menu->actions();
    if (index >= 0 && index < actions.size())
        actions[index]->setText(QString::fromStdString(text));
}

// The item's action may delete this widget: nothing of it is touched afterwards.
void CocoaPopUpButtonWidget::performActionForItem(QAction* action) {
    auto const found = m_items.find(action);
    if (found == m_items.end())
        return;
    // This copy keeps the item alive while its action runs, even if that action destroys the
    // widget and its map.
    std::shared_ptr<MenuItem> const item = found->second;
    item->performAction();
}

void CocoaPopUpButtonWidget::enableDisableMenus() {
    for (auto const& [action, item] : m_items)
        action->setEnabled(item->isEnabled());
}

} // namespace VtEditor
