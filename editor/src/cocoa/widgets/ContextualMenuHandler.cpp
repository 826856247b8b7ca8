#include "editor/cocoa/widgets/ContextualMenuHandler.h"

#include "editor/cocoa/widgets/CocoaMenuItem.h"
#include "editor/cocoa/widgets/CocoaWidgetView.h"
#include "editor/cocoa/widgets/EventFailureAlert.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/widgets/Widget.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace VtEditor {

namespace {

// What waits for the event loop before it is freed.
struct Leftovers {
    std::vector<std::unique_ptr<CocoaMenuItem>> items;
    std::vector<QPointer<QAction>> actions;
    std::unique_ptr<QMenu> menu;
    ~Leftovers() {
        for (QPointer<QAction> const& action : actions)
            delete action.data();
    }
};

void freeLater(std::shared_ptr<Leftovers> leftovers) {
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [leftovers] {});
}

} // namespace

ContextualMenuHandler::ContextualMenuHandler(Widget* widget, QWidget* view)
    : m_widget(widget), m_view(view) {}

ContextualMenuHandler::~ContextualMenuHandler() {
    auto leftovers = std::make_shared<Leftovers>();
    for (auto& [action, item] : m_items)
        leftovers->items.push_back(std::move(item));
    for (QAction* action : m_actions)
        leftovers->actions.emplace_back(action);
    if (m_menu) {
        m_menu->hide();
        leftovers->menu = std::move(m_menu);
    }
    freeLater(std::move(leftovers));
}

// Made when first asked for: most clips of a long timeline never open theirs.
QMenu* ContextualMenuHandler::menu() {
    if (!m_menu) {
        m_menu = std::make_unique<QMenu>();
        QObject::connect(m_menu.get(), &QMenu::aboutToShow, m_menu.get(), [this] { menuWillOpen(); });
        m_menu->addActions(QList<QAction*>(m_actions.begin(), m_actions.end()));
    }
    return m_menu.get();
}

void ContextualMenuHandler::insert(QAction* action, int index) {
    bool const appended = index < 0 || index >= static_cast<int>(m_actions.size());
    if (m_menu) {
        if (appended)
            m_menu->addAction(action);
        else
            m_menu->insertAction(m_actions[static_cast<std::size_t>(index)], action);
    }
    m_actions.insert(appended ? m_actions.end() : m_actions.begin() + index, action);
}

CocoaMenuItem* ContextualMenuHandler::addMenuAction(std::string const& name, MenuItem::Action perform,
                                                    MenuItem::EnabledTest enabled, int index) {
    auto* action = new QAction(QString::fromStdString(name));
    insert(action, index);
    QObject::connect(action, &QAction::triggered, action, [this, action] { doMenuAction(action); });
    auto item = std::make_unique<CocoaMenuItem>(action, std::move(perform), std::move(enabled));
    CocoaMenuItem* made = item.get();
    m_items[action] = std::move(item);
    return made;
}

CocoaMenuItem* ContextualMenuHandler::addMenuSeparator() {
    auto* separator = new QAction();
    separator->setSeparator(true);
    insert(separator, -1);
    auto item = std::make_unique<CocoaMenuItem>(separator);
    CocoaMenuItem* made = item.get();
    m_items[separator] = std::move(item);
    return made;
}

void ContextualMenuHandler::retire(QAction* action) {
    auto found = m_items.find(action);
    if (found == m_items.end())
        return;
    if (m_menu)
        m_menu->removeAction(action);
    m_actions.erase(std::find(m_actions.begin(), m_actions.end(), action));
    auto leftovers = std::make_shared<Leftovers>();
    leftovers->items.push_back(std::move(found->second));
    leftovers->actions.emplace_back(action);
    m_items.erase(found);
    freeLater(std::move(leftovers));
}

bool ContextualMenuHandler::removeMenuAction(std::string const& name) {
    QString const title = QString::fromStdString(name);
    for (QAction* action : m_actions) {
        if (!action->isSeparator() && action->text() == title) {
            retire(action);
            return true;
        }
    }
    return false;
}

bool ContextualMenuHandler::removeMenuItem(MenuItem const* item) {
    auto const* cocoa = dynamic_cast<CocoaMenuItem const*>(item);
    if (!cocoa || !m_items.count(cocoa->menuItem()) || m_items[cocoa->menuItem()].get() != cocoa)
        return false;
    retire(cocoa->menuItem());
    return true;
}

void ContextualMenuHandler::setMenuActionName(std::string const& name, int index) {
    if (CocoaMenuItem* item = menuItemAtIndex(index))
        item->setTitle(name);
}

int ContextualMenuHandler::indexOfMenuItem(MenuItem const* item) const {
    auto const* cocoa = dynamic_cast<CocoaMenuItem const*>(item);
    if (!cocoa)
        return -1;
    auto const found = std::find(m_actions.begin(), m_actions.end(), cocoa->menuItem());
    return found == m_actions.end() ? -1 : static_cast<int>(found - m_actions.begin());
}

CocoaMenuItem* ContextualMenuHandler::menuItemAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_actions.size()))
        return nullptr;
    auto found = m_items.find(m_actions[static_cast<std::size_t>(index)]);
    return found == m_items.end() ? nullptr : found->second.get();
}

int ContextualMenuHandler::numberOfItems() const {
    return static_cast<int>(m_actions.size());
}

void ContextualMenuHandler::popUp(QPointF const& viewPosition, QPoint const& globalPosition,
                                  quint64 timestampMs) {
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
        for (auto& [action, item] : m_items)
            action->setEnabled(item->isEnabled());
    });
}

void ContextualMenuHandler::doMenuAction(QAction* action) {
    auto found = m_items.find(action);
    if (found == m_items.end())
        return;
    CocoaMenuItem* item = found->second.get();
    EventFailureAlert::run(EventFailureAlert::Gesture::menu, "doMenuAction",
                           [item] { item->performAction(); });
}

} // namespace VtEditor
