// The Qt half of a pop-up button: a tool button that opens a menu of core items, with optional
// sub-menus. Just before the menu opens every item is enabled by its test; a chosen item runs its
// action, and the button goes on showing its title or image, never a chosen item. With an image
// set the button is drawn from it alone, and from its second image while pressed. Made by the
// widget factory; main thread only.
#pragma once

#include "editor/core/widgets/PopUpButtonWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QPixmap>
#include <QToolButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace VtEditor {

class CocoaButton;
class CocoaPopUpButtonWidget;

// The Qt button under the view: opens its widget's menu below itself on a press.
class ImagePopUpButton : public QToolButton {
public:
    explicit ImagePopUpButton(CocoaPopUpButtonWidget* widget) : m_widget(widget) {}

    void setImage(QPixmap const& image);
    void setAltImage(QPixmap const& image);
    bool hasImage() const { return !m_image.isNull(); }
    // Opens the menu as a press does.
    void openMenu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CocoaPopUpButtonWidget* m_widget;
    QPixmap m_image;
    QPixmap m_altImage;
};

class CocoaPopUpButtonWidget : public CocoaWidget, public PopUpButtonWidget {
public:
    // A sub-menu: its items run through the widget like those of the main menu. Owned by the
    // widget.
    class Menu final : public PopUpButtonWidget::Menu {
    public:
        Menu(CocoaPopUpButtonWidget& widget, QMenu* menu) : m_widget(widget), m_menu(menu) {}

        std::shared_ptr<MenuItem> addItem(std::string const& title, ItemAction action,
                                          EnabledTest enabled) override;
        MenuItem* itemWithTitle(std::string const& title) override;

    private:
        CocoaPopUpButtonWidget& m_widget;
        QMenu* m_menu;
        std::map<QAction*, std::shared_ptr<MenuItem>> m_items;
    };

    CocoaPopUpButtonWidget(Rect const& geometry, Widget* parent);
    ~CocoaPopUpButtonWidget() override;

    ImagePopUpButton* popUpButton() const;
    QMenu* menu() const { return m_menu.get(); }

    PopUpButtonWidget::Menu* addSubMenu(std::string const& title) override;
    // Runs the action of the main menu's item of that title, if there is one.
    void selectItem(std::string const& title) override;
    void setTitle(std::string const& text) override;
    void addSeparator() override;
    void setImage(std::string const& imageName) override;
    void setAltImage(std::string const& imageName) override;
    void setIsPullDown(bool pullDown) override { m_pullsDown = pullDown; }
    bool isPullDown() const { return m_pullsDown; }
    // An item of the title already in the main menu is replaced.
    std::shared_ptr<MenuItem> createItem(std::string const& title, ItemAction action,
                                         EnabledTest enabled) override;
    void setItemText(int index, std::string const& text);

    // Runs the item's action when the action is one of this widget's items.
    void performActionForItem(QAction* action);
    // Every item, in the main menu and the sub-menus, enabled by its test.
    void enableDisableMenus();

private:
    std::shared_ptr<MenuItem> makeItem(QAction* action, ItemAction perform, EnabledTest enabled);

    std::unique_ptr<QMenu> m_menu;
    std::map<QAction*, std::shared_ptr<MenuItem>> m_items;
    std::vector<std::unique_ptr<Menu>> m_subMenus;
    bool m_pullsDown = false;
};

} // namespace VtEditor
