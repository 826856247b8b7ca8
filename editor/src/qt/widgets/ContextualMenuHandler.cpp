/*
 * Keeps the item vector as the master list and builds the QMenu from it only on request; from then
 * on insertions and removals change both, so their orders stay equal. A popup runs from popUp
 * through the menu's aboutToShow signal to menuWillOpen, and a chosen entry comes back through
 * doMenuAction, which looks its item up again by address. Removed items, and at destruction the
 * menu too, are handed to a zero timer instead of being deleted on the spot.
 */
#include "editor/qt/widgets/ContextualMenuHandler.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/widgets/Widget.h"
#include "editor/qt/widgets/CocoaMenuItem.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "editor/qt/widgets/EventFailureAlert.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace VtEditor {

namespace {

// What waits for the event loop before it is freed: items with the actions they own, and the menu.
struct Leftovers {
    std::vector<std::unique_ptr<CocoaMenuItem>> items;
    // Declared after the items so that it is destroyed before them: the menu goes while the
    // actions it lists still exist.
    std::unique_ptr<QMenu> menu;
};

// The empty lambda does its work by its capture: it holds the last reference, so everything is
// freed when the timer drops it. Without an application object there is no loop to wait for, and
// the leftovers go as this function returns.
void freeLater(std::shared_ptr<Leftovers> leftovers) {
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [leftovers] {});
}

} // namespace

ContextualMenuHandler::ContextualMenuHandler(Widget* widget, QWidget* view)
    : m_widget(widget), m_view(view) {}

ContextualMenuHandler::~ContextualMenuHandler() {
    auto leftovers = std::make_shared<Leftovers>();
    leftovers->items = std::move(m_items);
    if (m_menu) {
        m_menu->hide();
        leftovers->menu = std::move(m_menu);
    }
    freeLater(std::move(leftovers));
}

// Made when first asked for, with the items' actions: most clips of a long timeline never open
// theirs.
QMenu* ContextualMenuHandler::menu() {
    if (!m_menu) {
        m_menu = std::make_unique<QMenu>();
        QObject::connect(m_menu.get(), &QMenu::aboutToShow, m_menu.get(), [this] { menuWillOpen(); });
        for (auto const& item : m_items)
            addToMenu(*item, m_items.size());
    }
    return m_menu.get();
}

// Expects the item not to be in m_items yet, or the index to be past the end, as when menu()
// builds the whole list; otherwise the item could be looked up as its own successor.
void ContextualMenuHandler::addToMenu(CocoaMenuItem& item, std::size_t before) {
    QAction* action = item.menuItem();
    if (!item.isSeparator())
        QObject::connect(action, &QAction::triggered, action, [this, made = &item] { doMenuAction(made); });
    QAction* next = before < m_items.size() ? m_items[before]->menuItem() : nullptr;
    if (next)
        m_menu->insertAction(next, action);
    else
        m_menu->addAction(action);
}

CocoaMenuItem* ContextualMenuHandler::insert(std::unique_ptr<CocoaMenuItem> item, int index) {
    // With three items, -1, 3 and 7 all append, while 1 puts the new item before the second.
    bool const appended = index < 0 || index >= static_cast<int>(m_items.size());
    std::size_t const at = appended ? m_items.size() : static_cast<std::size_t>(index);
    // Must come before the vector insertion, while m_items[at] is still the item that will follow.
    // For A, B, C and index 1 the action goes before B's, and then the vector becomes A, X, B, C.
    if (m_menu)
        addToMenu(*item, at);
    CocoaMenuItem* made = item.get();
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return made;
}

CocoaMenuItem* ContextualMenuHandler::addMenuAction(std::string const& name, MenuItem::Action perform,
                                                    MenuItem::EnabledTest enabled, int index) {
    return insert(std::make_unique<CocoaMenuItem>(name, std::move(perform), std::move(enabled)), index);
}

CocoaMenuItem* ContextualMenuHandler::addMenuSeparator() {
    return insert(CocoaMenuItem::separator(), -1);
}

// The index must be valid; both callers get it from a search of m_items.
void ContextualMenuHandler::retire(std::size_t index) {
    auto leftovers = std::make_shared<Leftovers>();
    leftovers->items.push_back(std::move(m_items[index]));
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    // Before the menu is built an item may have no action yet, and then there is nothing to take
    // out.
    if (QAction* action = leftovers->items.back()->madeAction(); action && m_menu)
        m_menu->removeAction(action);
    freeLater(std::move(leftovers));
}

bool ContextualMenuHandler::removeMenuAction(std::string const& name) {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i]->isSeparator() && m_items[i]->title() == name) {
            retire(i);
            return true;
        }
    }
    return false;
}

bool ContextualMenuHandler::removeMenuItem(MenuItem const* item) {
    int const index = indexOfMenuItem(item);
    if (index < 0)
        return false;
    retire(static_cast<std::size_t>(index));
    return true;
}

void ContextualMenuHandler::setMenuActionName(std::string const& name, int index) {
    if (CocoaMenuItem* item = menuItemAtIndex(index))
        item->setTitle(name);
}

// Compares addresses only and never reads through the pointer.
int ContextualMenuHandler::indexOfMenuItem(MenuItem const* item) const {
    auto const found =
        std::find_if(m_items.begin(), m_items.end(), [item](auto const& held) { return held.get() == item; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

CocoaMenuItem* ContextualMenuHandler::menuItemAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

int ContextualMenuHandler::numberOfItems() const {
    return static_cast<int>(m_items.size());
}

void ContextualMenuHandler::popUp(QPointF const& viewPosition, QPoint const& globalPosition,
                                  quint64 timestampMs) {
    // The signal that leads to menuWillOpen carries no arguments, so place and time are stored
    // first; popup() emits it before returning.
    m_openPosition = viewPosition;
    m_openTimestampMs = timestampMs;
    menu()->popup(globalPosition);
}

// The widget may add, remove or rename items for the place clicked; then each item shows whether
// its test lets it run now.
void ContextualMenuHandler::menuWillOpen() {
    MouseEvent event = CocoaWidgetView::mouseEvent(m_view ? m_openPosition : QPointF(), Qt::NoModifier,
                                                   m_openTimestampMs, 1);
    EventFailureAlert::run(EventFailureAlert::Gesture::menu, "menuWillOpen", [&] {
        m_widget->updateMenuBeforeOpening(&event);
        // Runs after the widget's update, because that may have changed m_items. If the update
        // throws, this loop is skipped and the actions keep their earlier enabled states.
        for (auto const& item : m_items)
            item->menuItem()->setEnabled(item->isEnabled());
    });
}

// The pointer serves only as a search key: a retired item's action lives on until the event loop
// runs, and a trigger from it finds nothing here.
void ContextualMenuHandler::doMenuAction(CocoaMenuItem const* item) {
    auto found =
        std::find_if(m_items.begin(), m_items.end(), [item](auto const& held) { return held.get() == item; });
    if (found == m_items.end())
        return;
    // The plain pointer is captured, not the iterator, since the action may add or remove items
    // and so invalidate iterators into the vector.
    CocoaMenuItem* performed = found->get();
    EventFailureAlert::run(EventFailureAlert::Gesture::menu, "doMenuAction",
                           [performed] { performed->performAction(); });
}

} // namespace VtEditor
