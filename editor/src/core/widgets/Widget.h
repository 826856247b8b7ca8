// The abstract node of the editor's widget tree. Every on-screen element (timeline, tracks, clips,
// playhead, preview, panels) is a core kind deriving virtually from Widget, paired with a platform
// class that implements the pure slots (geometry, drawing, menus, cursors) over a native view. The
// core keeps the children, the parent, the observers of the widget's destruction, its resize
// handlers and a use count; it hit-tests, offers default event slots and keeps a registry of live
// widgets that turns a second deletion into a reported error.
//
// Ownership: a widget starts with use count 1, owned by its creator, which gives it up with
// `deleteWidget` (never a plain delete); other holders `retain` and `release`. Destroying a widget
// gives up its children. Main thread only: nothing here locks.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/datatypes/Size.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace VtEditor {

class AutoscrollObserver;
class Cursor;
class MediaWidget;
class MenuItem;
class MouseEvent;
class MouseWheelEvent;
class ResizeEventHandler;
class TrackWidget;
class WidgetObserver;

class Widget {
public:
    Widget();
    virtual ~Widget();
    Widget(Widget const&) = delete;
    Widget& operator=(Widget const&) = delete;

    // Geometry. `geometry` is in the parent's coordinates, `rect` in the widget's own; screen
    // ("global") points are the core's screen space.
    virtual double height() const = 0;
    virtual double width() const = 0;
    virtual Rect geometry() const = 0;
    // Where a running animation ends; the geometry itself when none runs.
    virtual Rect targetGeometry() const = 0;
    virtual void setGeometry(Rect const& rect) = 0;
    virtual void setGeometryWithAnimation(Rect const& rect, std::function<void()> onDone) = 0;
    virtual void setAcceptDrops(bool accept) = 0;
    // Repaint all of the widget.
    virtual void update() = 0;
    virtual void invalidateRect(Rect const& rect) = 0;
    virtual void update(Rect const& rect) = 0;
    virtual Point mapToGlobal(Point const& point) const = 0;
    virtual Point mapToParent(Point const& point) const = 0;
    virtual Point mapFromGlobal(Point const& point) const = 0;
    virtual Point mapFromParent(Point const& point) const = 0;
    virtual Size size() const = 0;
    virtual Size frameSize() const = 0;
    virtual Size sizeHint() const = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
    // To the back, or the front, of its siblings.
    virtual void lower() = 0;
    virtual void raise() = 0;
    // Just under a sibling: drawn before it, and before it among the parent's children. Nothing
    // for a widget that is not the sibling's sibling. The core order moves here; a platform widget
    // moves its view too.
    virtual void stackUnder(Widget& sibling);
    virtual bool isHidden() const = 0;
    virtual void resize(double width, double height) = 0;
    virtual Rect rect() const = 0;
    // `rect` moved to the screen position of `upperLeftCorner`.
    virtual Rect globalRect() const;
    virtual Point upperLeftCorner() const;
    virtual void setMinimumSize(Size const& size) = 0;
    virtual Size minimumSize() const = 0;
    virtual void setMinimumWidth(double width) = 0;
    virtual void setMaximumWidth(double width) = 0;
    virtual void setResizable(bool horizontally, bool vertically) = 0;
    virtual void setAnchorTop() = 0;
    virtual void setAnchorBottom() = 0;
    virtual Widget* parent() const;
    virtual void setUpdatesEnabled(bool enabled) = 0;
    virtual void move(double x, double y) = 0;
    // Whether a point in the widget's own coordinates lies on it (edges included).
    virtual bool contains(Point const& point) const;
    // Re-parents the native view (and the core link with it).
    virtual void setParent(Widget* parent) = 0;
    virtual std::vector<Widget*> findChildren() const;
    // A child the parent draws itself in its place (a clip its lane draws among many short ones):
    // still shown for the core, its own view stays out of sight and takes no input until this is
    // set false. Nothing by default.
    virtual void setDrawnByParent(bool) {}
    // The child drawn by this widget itself at a point in its coordinates, brought out to take the
    // input there; null: none (the default).
    virtual Widget* childDrawnAt(Point const&) { return nullptr; }

    // Input. The events are in this widget's coordinates; the defaults take nothing.
    virtual bool mouseDown(MouseEvent* event);
    virtual bool rightMouseDown(MouseEvent* event);
    virtual void mouseDragged(MouseEvent* event);
    virtual void mouseUp(MouseEvent* event);
    virtual void mouseMoved(MouseEvent* event);
    virtual void mouseEntered(MouseEvent* event);
    virtual void mouseExited(MouseEvent* event);
    // Whether the wheel event was taken; the platform passes a refused one on to the parent.
    virtual bool mouseWheel(MouseWheelEvent* event);
    // The platform calls it after every change of the widget's size, with the size before the
    // change. The default tells every resize handler, in the order they were added.
    virtual void widgetResizeEvent(Size const& newSize);
    virtual bool receivesMouseMoveEvents() const;
    virtual void setReceivesMouseMoveEvents(bool receives);
    // Give the widget keyboard focus.
    virtual void makeFirstResponder() = 0;
    // The kind's class name; a kind that does not name itself throws std::runtime_error.
    virtual std::string widgetType();
    // This widget as a track or a clip widget, null when it is none: the layout asks on every resize
    // of every clip widget, where a cast through the platform kinds' virtual bases costs far more.
    virtual TrackWidget* asTrackWidget() { return nullptr; }
    virtual MediaWidget* asMediaWidget() { return nullptr; }

    // Cursors (named cursors come from the widget factory).
    virtual void clearCursorRects() = 0;
    virtual void setCursor(Cursor* cursor) = 0;
    // The cursor inside a rectangle of the widget's own coordinates.
    virtual void setCursorRect(Cursor* cursor, Rect const& rect) = 0;
    virtual void updateCursors() = 0;
    virtual void popGlobalCursor() const = 0;
    virtual void pushGlobalCursor(Cursor* cursor) = 0;
    virtual bool isGlobalPointVisible(Point const& point) const = 0;
    // The part of the widget inside its ancestors' visible parts, horizontally, in its own
    // coordinates; (0, 0, 0, 0) when none of it is visible.
    virtual Rect visibleRect() const;

    // The context menu. Items are owned by the menu; a removed item is gone.
    virtual MenuItem* addMenuItem(std::string const& title, std::function<void()> action,
                                  std::function<bool()> enabled) = 0;
    virtual MenuItem* addMenuItemAfterMenuItem(MenuItem* item, std::string const& title,
                                               std::function<void()> action,
                                               std::function<bool()> enabled) = 0;
    virtual MenuItem* menuItemAtIndex(int index) = 0;
    virtual MenuItem* addMenuSeparator() = 0;
    // Whether the item was in the menu.
    virtual bool removeMenuItem(MenuItem* item) = 0;
    // Removes the first item of that title; whether there was one.
    virtual bool removeMenuItem(std::string const& title) = 0;
    virtual void setMenuItemName(int index, std::string const& title) = 0;
    // Separators included.
    virtual int numberOfMenuItems() const = 0;
    virtual void fadeIn(double durationSeconds, double opacity) = 0;
    virtual void fadeOut(double durationSeconds) = 0;
    // Called just before the context menu opens; kinds bring their titles and states up to date.
    virtual void updateMenuBeforeOpening(MouseEvent* event);
    virtual void setToolTip(std::string const& text) = 0;

    // Files dragged from outside, at screen points. The defaults refuse.
    virtual bool fileDragEntered(std::vector<std::string> const& paths, Point const& point);
    virtual void fileDragExited(Point const& point);
    virtual bool fileDragUpdated(Point const& point);
    virtual bool fileDragDropped(Point const& point);

    // Observers of this widget's destruction; an observer is kept once.
    virtual void addObserver(WidgetObserver* observer);
    virtual void removeObserver(WidgetObserver* observer);
    virtual void setAutoscrollObserver(AutoscrollObserver* observer) = 0;
    // Sets the core parent link and records this widget among the new parent's children.
    virtual void setWidgetParent(Widget* parent);
    // Lets the platform deliver native resizes to `widgetResizeEvent`.
    virtual void setImpResizeEventHandler(ResizeEventHandler* handler) = 0;

    // Ownership.
    Widget* retain();
    // Drops one use; the widget is destroyed when none is left.
    void release();
    // The creator's way to give a widget up: releases it once and marks it given up. Null does
    // nothing; a widget already given up (or an address that never held a widget) throws
    // std::runtime_error "Deleting widget that has already been deleted" and is not touched.
    static void deleteWidget(Widget* widget);
    // Whether a widget lives at that address and has not been given up.
    static bool isLiveWidget(Widget const* widget);
    int useCount() const { return m_useCount; }
    // A check hook every `widgetType` calls first.
    void assertIsNotDeleted() const {}

    // The tree.
    void addChild(Widget* child);
    void removeChild(Widget* child);
    // The root of this widget's tree.
    Widget* parentWindow();
    // The widget under a point of this widget's coordinates that takes forwarded presses: the
    // search goes down through the top-most child containing the point only (the last child is the
    // top-most) and skips `excluded`; null when that child and its descendants take none.
    Widget* descendantWidgetAtPoint(Point const& point, Widget const* excluded) const;
    bool acceptsForwardedMouseEvents() const { return m_acceptsForwardedMouseEvents; }
    void setAcceptsForwardedMouseEvents(bool accepts) { m_acceptsForwardedMouseEvents = accepts; }

    void addResizeEventHandler(ResizeEventHandler* handler);
    void removeResizeEventHandler(ResizeEventHandler* handler);

    // The nearest ancestor of kind T, or null.
    template <typename T> T* findAncestor() const {
        for (Widget* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
            if (auto* found = dynamic_cast<T*>(ancestor))
                return found;
        }
        return nullptr;
    }

private:
    void notifyObserversOfDeletion();
    void giveUpChildren();

    std::vector<Widget*> m_children;
    Widget* m_parent = nullptr;
    bool m_acceptsForwardedMouseEvents = false;
    std::vector<WidgetObserver*> m_observers;
    std::vector<ResizeEventHandler*> m_resizeHandlers;
    bool m_receivesMouseMoveEvents = false;
    std::int32_t m_useCount = 1;
};

} // namespace VtEditor
