// The test-only headless half of the widget tree: implements every platform slot of Widget without
// a window system, for logic and layout tests. Geometry is kept in members (in the parent's
// coordinates; a root's geometry is its place on the screen), the context menu is a list of items,
// cursor rectangles are kept with their cursors' names, and animations and fades end at once.
// A size change reports the size before it to `widgetResizeEvent`, as the platform views do.
// Headless kinds derive from a core kind and from HeadlessWidget; a plain HeadlessWidget stands for
// any container. Main thread only, like every widget.
#pragma once

#include "editor/core/factories/Cursor.h"
#include "editor/core/widgets/MenuItem.h"
#include "editor/core/widgets/Widget.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtEditorTest {

// A named cursor of the headless factory.
class HeadlessCursor : public VtEditor::Cursor {
public:
    explicit HeadlessCursor(std::string name) : m_name(std::move(name)) {}
    std::string const& name() const { return m_name; }

private:
    std::string m_name;
};

class HeadlessMenuItem : public VtEditor::MenuItem {
public:
    // A separator.
    HeadlessMenuItem() : m_separator(true) {}
    HeadlessMenuItem(std::string title, Action action, EnabledTest enabled)
        : MenuItem(std::move(action), std::move(enabled)), m_title(std::move(title)) {}

    std::string title() const override { return m_title; }
    void setTitle(std::string const& title) override { m_title = title; }
    State state() const override { return m_state; }
    void setState(State state) override { m_state = state; }
    bool isSeparator() const { return m_separator; }

private:
    std::string m_title;
    State m_state = Off;
    bool m_separator = false;
};

class HeadlessWidget : public virtual VtEditor::Widget {
public:
    HeadlessWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessWidget() override;

    // A plain container, owned as every widget (given up with `deleteWidget`).
    static HeadlessWidget* create(VtEditor::Rect const& geometry, VtEditor::Widget* parent = nullptr);

    double height() const override;
    double width() const override;
    VtEditor::Rect geometry() const override;
    VtEditor::Rect targetGeometry() const override;
    void setGeometry(VtEditor::Rect const& rect) override;
    void setGeometryWithAnimation(VtEditor::Rect const& rect, std::function<void()> onDone) override;
    void setAcceptDrops(bool accept) override;
    void update() override;
    void invalidateRect(VtEditor::Rect const& rect) override;
    void update(VtEditor::Rect const& rect) override;
    VtEditor::Point mapToGlobal(VtEditor::Point const& point) const override;
    VtEditor::Point mapToParent(VtEditor::Point const& point) const override;
    VtEditor::Point mapFromGlobal(VtEditor::Point const& point) const override;
    VtEditor::Point mapFromParent(VtEditor::Point const& point) const override;
    VtEditor::Size size() const override;
    VtEditor::Size frameSize() const override;
    VtEditor::Size sizeHint() const override;
    void hide() override;
    void show() override;
    void lower() override;
    void raise() override;
    bool isHidden() const override;
    void resize(double width, double height) override;
    VtEditor::Rect rect() const override;
    void setMinimumSize(VtEditor::Size const& size) override;
    VtEditor::Size minimumSize() const override;
    void setMinimumWidth(double width) override;
    void setMaximumWidth(double width) override;
    void setResizable(bool horizontally, bool vertically) override;
    void setAnchorTop() override;
    void setAnchorBottom() override;
    void setUpdatesEnabled(bool enabled) override;
    void move(double x, double y) override;
    void setParent(VtEditor::Widget* parent) override;
    void makeFirstResponder() override;
    void clearCursorRects() override;
    void setCursor(VtEditor::Cursor* cursor) override;
    void setCursorRect(VtEditor::Cursor* cursor, VtEditor::Rect const& rect) override;
    void updateCursors() override;
    void popGlobalCursor() const override;
    void pushGlobalCursor(VtEditor::Cursor* cursor) override;
    bool isGlobalPointVisible(VtEditor::Point const& point) const override;
    VtEditor::MenuItem* addMenuItem(std::string const& title, std::function<void()> action,
                                    std::function<bool()> enabled) override;
    VtEditor::MenuItem* addMenuItemAfterMenuItem(VtEditor::MenuItem* item, std::string const& title,
                                                 std::function<void()> action,
                                                 std::function<bool()> enabled) override;
    VtEditor::MenuItem* menuItemAtIndex(int index) override;
    VtEditor::MenuItem* addMenuSeparator() override;
    bool removeMenuItem(VtEditor::MenuItem* item) override;
    bool removeMenuItem(std::string const& title) override;
    void setMenuItemName(int index, std::string const& title) override;
    int numberOfMenuItems() const override;
    void fadeIn(double durationSeconds, double opacity) override;
    void fadeOut(double durationSeconds) override;
    void setToolTip(std::string const& text) override;
    void setAutoscrollObserver(VtEditor::AutoscrollObserver* observer) override;
    void setImpResizeEventHandler(VtEditor::ResizeEventHandler* handler) override;

    // What a test looks at.
    // The menu's titles in order; a separator reads "-".
    std::vector<std::string> menuTitles() const;
    // What a right click shows: `updateMenuBeforeOpening` with the event, then the titles.
    std::vector<std::string> openMenu(VtEditor::MouseEvent* event);
    // The first item of that title, or null.
    HeadlessMenuItem* menuItemWithTitle(std::string const& title) const;
    // Chooses the first item of that title as a user would: only when it is enabled. Whether it ran;
    // throws std::logic_error when there is no such item.
    bool chooseMenuItem(std::string const& title);
    // The cursor rectangles with their cursors' names ("" for a null cursor), in the order set.
    std::vector<std::pair<std::string, VtEditor::Rect>> cursorRects() const;
    // The cursor shown at a point of the widget: the last rectangle containing it, else the
    // widget's own cursor; "" for none.
    std::string cursorNameAt(VtEditor::Point const& point) const;
    static std::string cursorName(VtEditor::Cursor const* cursor);
    // The global cursor stack, bottom first.
    static std::vector<std::string> globalCursorNames();
    int repaintCount() const { return m_repaints; }
    // How many times the widget was given a geometry, changed or not.
    int geometrySets() const { return m_geometrySets; }
    double opacity() const { return m_opacity; }
    std::string const& toolTip() const { return m_toolTip; }
    VtEditor::AutoscrollObserver* autoscrollObserver() const { return m_autoscrollObserver; }
    bool acceptsDrops() const { return m_acceptsDrops; }
    bool hasKeyboardFocus() const { return m_focused; }
    // +1 for each raise, −1 for each lower: what the platform would do to the stacking order.
    int stackingMoves() const { return m_stackingMoves; }

private:
    // Applies a new geometry and reports a size change as the platform does.
    void applyGeometry(VtEditor::Rect const& rect);
    int indexOfMenuItem(VtEditor::MenuItem const* item) const;

    VtEditor::Rect m_geometry;
    VtEditor::Rect m_targetGeometry;
    bool m_hidden = false;
    VtEditor::Size m_minimumSize;
    bool m_acceptsDrops = false;
    bool m_focused = false;
    int m_repaints = 0;
    int m_geometrySets = 0;
    int m_stackingMoves = 0;
    double m_opacity = 1.0;
    std::string m_toolTip;
    VtEditor::AutoscrollObserver* m_autoscrollObserver = nullptr;
    VtEditor::Cursor* m_cursor = nullptr;
    std::vector<std::pair<VtEditor::Cursor*, VtEditor::Rect>> m_cursorRects;
    std::vector<std::unique_ptr<HeadlessMenuItem>> m_menu;
};

} // namespace VtEditorTest
