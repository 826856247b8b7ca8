// One item of a context or pop-up menu. The core keeps what the item does (an action, or an action
// given the item itself, and an enabled test, each possibly empty); the platform's subclass is the
// native item and keeps its title and check state. The menu that made an item owns it. Main thread
// only.
#pragma once

#include <functional>
#include <string>

namespace VtEditor {

class MenuItem {
public:
    enum State : int { Off = 0, On = 1, Mixed = 2 };

    using Action = std::function<void()>;
    using ItemAction = std::function<void(MenuItem*)>;
    using EnabledTest = std::function<bool()>;

    // A separator: nothing to do, always enabled.
    MenuItem() = default;
    MenuItem(Action action, EnabledTest enabled)
        : m_action(std::move(action)), m_enabled(std::move(enabled)) {}
    MenuItem(ItemAction action, EnabledTest enabled)
        : m_itemAction(std::move(action)), m_enabled(std::move(enabled)) {}
    MenuItem(MenuItem const&) = delete;
    MenuItem& operator=(MenuItem const&) = delete;

    virtual std::string title() const = 0;
    virtual void setTitle(std::string const& title) = 0;
    virtual State state() const = 0;
    virtual void setState(State state) = 0;
    virtual ~MenuItem() = default;

    // The action without arguments when set, else the action given this item, else nothing; nothing
    // at all while the enabled test says no.
    void performAction();
    // The enabled test's answer; an item without a test is enabled.
    bool isEnabled() const;

private:
    Action m_action;
    ItemAction m_itemAction;
    EnabledTest m_enabled;
};

} // namespace VtEditor
