// The menu bar of a project window: the File, Edit, Effects, View, Navigate and Help menus with their
// items and shortcuts. Every item's object name is its action ("selectAll:"); the document's commands
// run on the window's document, the application's (new, open, quit, preferences, help) on the
// application delegate. Items are enabled by the document's menu validator each time a menu opens and,
// for the item of a pressed shortcut, before the shortcut is taken; an item that fires is validated
// once more and refused (with a beep) when its rule says no; without a document every document
// command is off. The items of the Effects menu's Add Animation and Add Audio Action menus come from
// the plug-in loader's descriptors: each carries its descriptor's action description and adds that
// action to the selected clips. Owned by the window; the document and the delegate are not owned.
// Main thread only.
#pragma once

#include "editor/qt/application/EditorMenuValidator.h"

#include <QObject>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace VtEditor {

class AssetProviderProtocol;
class EditorDocument;
class VeltranoZuAppDelegate;

class VeltranoZuMenuBar : public QObject {
public:
    // One item of the menus: its menu's title, its own title, its action and its shortcut (empty: none).
    struct Item {
        char const* menu;
        char const* title;
        char const* action;
        char const* shortcut;
    };
    // Every item in menu order; a null title is a separator. Submenus are written "Menu/Submenu".
    // File > Open Recent ("&File/Open &Recent") is filled from the application's recent projects.
    static std::vector<Item> const& items();

    // The items of the Add Animation and Add Audio Action menus that follow their custom items, each
    // titled by and carrying the description of the descriptor at that index of the plug-in loader's
    // animation list or (for a sound action) audio-effect list; a null action is a separator.
    static constexpr char const* kAnimationMenu = "Effe&cts/Add &Animation";
    static constexpr char const* kAudioActionMenu = "Effe&cts/Add A&udio Action";
    struct DescribedItem {
        char const* menu;
        char const* action;
        bool audio;
        int descriptor;
    };
    static std::vector<DescribedItem> const& describedItems();

    // Builds the menus into the window's menu bar.
    VeltranoZuMenuBar(QMainWindow& window, EditorDocument* document, VeltranoZuAppDelegate* delegate);
    ~VeltranoZuMenuBar() override;
    // The menus of the window; null when it has none.
    static VeltranoZuMenuBar* of(QMainWindow const* window);

    QMenuBar* menuBar() const;
    QAction* action(std::string const& name) const;
    QMenu* menu(std::string const& title) const;
    // One item per action (the animation and sound action items, which share two actions, aside).
    std::vector<QAction*> actions() const;
    // The animation and sound action items, in menu order.
    std::vector<QAction*> const& describedActions() const { return m_describedActions; }

    // Enables (and checks) every item as the validator and the delegate say.
    void validateAll();
    bool validate(QAction* action);
    // Runs the item's action as choosing it does, when it is enabled.
    void trigger(QAction* action);

    EditorMenuValidator& validator() { return m_validator; }
    // Forgets the document (its window stays with its menus, every document command off).
    void documentClosed() { m_document = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addDescribedItems(AssetProviderProtocol const* provider);
    void perform(QAction* action);
    // File > Open Recent: the recent projects, filled anew each time it opens, and Clear Menu.
    void buildRecentMenu();

    QPointer<QMainWindow> m_window;
    EditorDocument* m_document;
    VeltranoZuAppDelegate* m_delegate;
    EditorMenuValidator m_validator;
    std::map<std::string, QAction*> m_actions;
    std::map<std::string, QMenu*> m_menus;
    std::vector<QAction*> m_describedActions;
};

} // namespace VtEditor
