// The context menu of one widget: a QMenu made on first use whose items are `CocoaMenuItem`s over
// the core's actions and enabled tests. Just before the menu opens the widget brings it up to date
// for the place clicked (`updateMenuBeforeOpening`), then every item is enabled by its test. Owned
// by its `CocoaWidget`; main thread only.
#pragma once

#include "editor/core/widgets/MenuItem.h"

#include <QPointF>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace VtEditor {

class CocoaMenuItem;
class Widget;

class ContextualMenuHandler {
public:
    ContextualMenuHandler(Widget* widget, QWidget* view);
    ~ContextualMenuHandler();
    ContextualMenuHandler(ContextualMenuHandler const&) = delete;
    ContextualMenuHandler& operator=(ContextualMenuHandler const&) = delete;

    QMenu* menu();
    bool isEmpty() const { return m_items.empty(); }

    // A negative index appends.
    CocoaMenuItem* addMenuAction(std::string const& name, MenuItem::Action action,
                                 MenuItem::EnabledTest enabled, int index);
    CocoaMenuItem* addMenuSeparator();
    // The first item of that title; whether there was one.
    bool removeMenuAction(std::string const& name);
    // Whether the item was in this menu.
    bool removeMenuItem(MenuItem const* item);
    void setMenuActionName(std::string const& name, int index);
    // −1 when the item is not in this menu.
    int indexOfMenuItem(MenuItem const* item) const;
    // Null outside the menu.
    CocoaMenuItem* menuItemAtIndex(int index) const;
    // Separators included.
    int numberOfItems() const;

    // Opens the menu at a global point, for a press at a point of the view.
    void popUp(QPointF const& viewPosition, QPoint const& globalPosition, quint64 timestampMs);

private:
    // Into the items, and into the menu once it is made; a negative index appends.
    CocoaMenuItem* insert(std::unique_ptr<CocoaMenuItem> item, int index);
    // The item's action, made now, into the menu before the action of the item at the index (none:
    // at the end).
    void addToMenu(CocoaMenuItem& item, std::size_t before);
    void menuWillOpen();
    void doMenuAction(CocoaMenuItem const* item);
    // An item may go while its own action runs (the action can delete the widget): it and its
    // QAction are freed once control is back in the event loop.
    void retire(std::size_t index);

    Widget* m_widget;
    QPointer<QWidget> m_view;
    std::unique_ptr<QMenu> m_menu;
    // The items in the menu's order, separators included; each owns its action once it is made.
    std::vector<std::unique_ptr<CocoaMenuItem>> m_items;
    QPointF m_openPosition;
    quint64 m_openTimestampMs = 0;
};

} // namespace VtEditor
