// A core widget without a Qt view of its own: it is drawn inside its parent's view, which keeps it in
// an ordered list, draws it after its own content, hit-tests it for presses, hovering and context
// menus, and shows its cursor rectangles. The editor's many small items on clips and tracks (effect
// bars, animation arrows and their lines, edge transitions, control points) are sub-widgets, so they
// cost no QWidget each. A concrete kind derives from this and from its core kind and draws itself in
// `drawSubWidget`.
//
// A geometry change with animation moves the sub-widget to its target in eight steps of one timer
// shared by every animated sub-widget of the process (25 ms), which exists only while one animates;
// only the vertical position and the height move. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"
#include "editor/qt/widgets/CocoaWidgetInterface.h"

#include <memory>
#include <utility>
#include <vector>

class QMenu;
class QPainter;

namespace VtEditor {

class ContextualMenuHandler;
class Cursor;

class CocoaSubWidget : public CocoaWidgetInterface, public virtual Widget {
public:
    explicit CocoaSubWidget(Widget* parent);
    ~CocoaSubWidget() override;

    // The parent as a parent of sub-widgets (null when it is none).
    CocoaWidgetInterface* cocoaParent() const { return m_cocoaParent; }
    // Where the sub-widget is drawn and hit, in the parent view's coordinates: the geometry unless
    // a kind says otherwise.
    virtual Rect visualGeometry() const;
    // Into the list of a `CocoaWidget` parent's view, on top; any other parent gets no entry.
    virtual void addToParent(Widget* parent);
    // Leaves the old parent's list, links to the new parent and, with addToParentList, enters its list.
    virtual void setParent(Widget* parent, bool addToParentList);
    // Draws the sub-widget (unless hidden), then its child sub-widgets relative to its origin.
    virtual void drawRect(QPainter& painter, Rect const& dirty);
    // The kind draws itself in the parent view's coordinates; its geometry tells where.
    virtual void drawSubWidget(QPainter& painter, Rect const& dirty) = 0;

    // The parent is being destroyed: the sub-widget leaves its list and forgets it.
    void parentGoes();

    bool ignoresMouseEvents() const { return m_ignoresMouseEvents; }
    void setIgnoresMouseEvents(bool ignores) { m_ignoresMouseEvents = ignores; }
    // The context menu (null before the first item).
    QMenu* menu() const;
    ContextualMenuHandler* menuHandler() const { return m_menuHandler.get(); }
    int numCursorRects() const { return static_cast<int>(m_cursorRects.size()); }
    // A rectangle in the sub-widget's own coordinates and its cursor.
    std::pair<Rect, Cursor*> cursorRectAtIndex(int index) const { return m_cursorRects.at(index); }

    // One step of every running animation: what each tick of the shared timer does.
    static void updateAnimations();
    static bool isAnimating(CocoaSubWidget const* subWidget);
    // Whether the shared timer exists (it does exactly while a sub-widget animates).
    static bool hasAnimationTimer();
    // The interval of the shared timer and the steps of one animation.
    static constexpr int animationIntervalMs = 25;
    static constexpr int animationSteps = 8;

    // CocoaWidgetInterface (a sub-widget that parents sub-widgets draws them itself).
    void addSubWidget(CocoaSubWidget* subWidget) override;
    void removeSubWidget(CocoaSubWidget* subWidget) override;
    void lowerSubWidget(CocoaSubWidget* subWidget) override;
    void raiseSubWidget(CocoaSubWidget* subWidget) override;
    void resetCursorRects() override;
    // Both redraw this sub-widget's whole geometry in the parent.
    void update() override;
    // No effect: a sub-widget redraws whole.
    void update(Rect const& rect) override;

    // Widget
    double height() const override;
    double width() const override;
    Rect geometry() const override;
    Rect targetGeometry() const override;
    void setGeometry(Rect const& rect) override;
    // The completion is not called.
    void setGeometryWithAnimation(Rect const& rect, std::function<void()> onDone) override;
    void setAcceptDrops(bool accept) override;
    void invalidateRect(Rect const& rect) override;
    Point mapToGlobal(Point const& point) const override;
    Point mapToParent(Point const& point) const override;
    Point mapFromGlobal(Point const& point) const override;
    Point mapFromParent(Point const& point) const override;
    Size size() const override;
    Size frameSize() const override;
    Size sizeHint() const override;
    void hide() override;
    void show() override;
    void lower() override;
    void raise() override;
    bool isHidden() const override;
    // Only the size: no redraw, no resize report, the target unchanged.
    void resize(double width, double height) override;
    Rect rect() const override;
    void setMinimumSize(Size const& size) override;
    Size minimumSize() const override;
    void setMinimumWidth(double width) override;
    void setMaximumWidth(double width) override;
    void setResizable(bool horizontally, bool vertically) override;
    void setAnchorTop() override;
    void setAnchorBottom() override;
    void setUpdatesEnabled(bool enabled) override;
    // Only the origin: no redraw, the target unchanged.
    void move(double x, double y) override;
    // Whether the visual geometry holds the point, in the parent's coordinates.
    bool contains(Point const& point) const override;
    void setParent(Widget* parent) override;
    void makeFirstResponder() override;
    void clearCursorRects() override;
    void setCursor(Cursor* cursor) override;
    // Taken up by the parent view when it next looks its cursors up.
    void setCursorRect(Cursor* cursor, Rect const& rect) override;
    void updateCursors() override;
    void popGlobalCursor() const override;
    void pushGlobalCursor(Cursor* cursor) override;
    bool isGlobalPointVisible(Point const& point) const override;
    MenuItem* addMenuItem(std::string const& title, std::function<void()> action,
                          std::function<bool()> enabled) override;
    // Not available on sub-widgets: throws std::runtime_error.
    MenuItem* addMenuItemAfterMenuItem(MenuItem* item, std::string const& title, std::function<void()> action,
                                       std::function<bool()> enabled) override;
    MenuItem* menuItemAtIndex(int index) override;
    MenuItem* addMenuSeparator() override;
    // Leaves the menu as it is and answers true.
    bool removeMenuItem(MenuItem* item) override;
    bool removeMenuItem(std::string const& title) override;
    void setMenuItemName(int index, std::string const& title) override;
    int numberOfMenuItems() const override;
    void fadeIn(double durationSeconds, double opacity) override;
    void fadeOut(double durationSeconds) override;
    void setToolTip(std::string const& text) override;
    void setAutoscrollObserver(AutoscrollObserver* observer) override;
    void setImpResizeEventHandler(ResizeEventHandler* handler) override;

private:
    // The parent's list entry goes; the parent redraws whole.
    void leaveParent();
    void parentResetCursorRects();

    Rect m_geometry{0, 0, 0, 0};
    Rect m_targetGeometry{0, 0, 0, 0};
    Size m_minimumSize{0, 0};
    bool m_hidden = false;
    bool m_ignoresMouseEvents = false;
    std::unique_ptr<ContextualMenuHandler> m_menuHandler;
    CocoaWidgetInterface* m_cocoaParent = nullptr;
    std::vector<std::pair<Rect, Cursor*>> m_cursorRects;
    std::vector<CocoaSubWidget*> m_subWidgets;
};

} // namespace VtEditor
