// A button that opens a menu of items (or pulls one down): the core keeps the items it made alive
// for the widget's life; the platform class makes, shows and selects them. Main thread only.
#pragma once

#include "editor/core/widgets/MenuItem.h"
#include "editor/core/widgets/Widget.h"

#include <list>
#include <memory>
#include <string>

namespace VtEditor {

class PopUpButtonWidget : public virtual Widget {
public:
    using ItemAction = MenuItem::ItemAction;
    using EnabledTest = MenuItem::EnabledTest;

    // A submenu of the button, owned by the platform's button.
    class Menu {
    public:
        virtual std::shared_ptr<MenuItem> addItem(std::string const& title, ItemAction action,
                                                  EnabledTest enabled) = 0;
        // Null when no item has that title.
        virtual MenuItem* itemWithTitle(std::string const& title) = 0;

    protected:
        ~Menu() = default;
    };

    ~PopUpButtonWidget() override;

    // Made by createItem and kept until the widget goes.
    virtual std::shared_ptr<MenuItem> addItem(std::string const& title, ItemAction action,
                                              EnabledTest enabled);
    virtual Menu* addSubMenu(std::string const& title) = 0;
    virtual void selectItem(std::string const& title) = 0;
    virtual void setTitle(std::string const& text) = 0;
    virtual void addSeparator() = 0;
    virtual void setImage(std::string const& imageName) = 0;
    virtual void setAltImage(std::string const& imageName) = 0;
    virtual void setIsPullDown(bool pullDown) = 0;
    virtual std::shared_ptr<MenuItem> createItem(std::string const& title, ItemAction action,
                                                 EnabledTest enabled) = 0;

private:
    std::list<std::shared_ptr<MenuItem>> m_items;
};

} // namespace VtEditor
