// The Qt view behind a `CocoaWidget`: turns Qt's mouse, wheel, hover and resize events into calls on
// the core widget, keeps the widget's cursor rectangles and opens its context menu. The view does
// not own its widget: the widget owns the view and clears the view's pointer first thing when it
// goes. y grows downwards, so a position inside the view is the core position unchanged. Core
// screen points are Qt global points. Main thread only.
#pragma once

#include "editor/core/datatypes/Size.h"

#include <QCursor>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace VtEditor {

class AutoscrollObserver;
class CocoaSubWidget;
class CocoaWidgetViewDragHandler;
class ContextualMenuHandler;
class MouseEvent;
class MouseWheelEvent;
class NearViewChildren;
class Widget;

class CocoaWidgetView : public QWidget {
public:
    explicit CocoaWidgetView(QRect const& frame, QWidget* parent = nullptr);
    ~CocoaWidgetView() override;

    Widget* widget() const { return m_widget; }
    // Whether the press that brings the application to the front acts on the view: only when the view
    // takes that press always (the playhead's handle, a marker); any later press does.
    bool acceptsFirstMouse() const;
    void setAlwaysAcceptsFirstMouse(bool always) { m_alwaysAcceptsFirstMouse = always; }
    // Freed once control is back in the event loop. Inside a view that goes so already it goes with
    // that one: a deferred deletion of its own would have Qt look through every posted event when
    // the ancestor frees it, for each of the thousands of clips of a closing timeline.
    void goLater();
    // Events reach the widget from now on (none with null), drags through a new drag handler.
    // Setting a widget again reports later resizes to it as before.
    void setWidget(Widget* widget);
    // The MIME types of the drags this view takes (its widget class registers them); none at first.
    void registerForDraggedTypes(QStringList const& types);
    QStringList const& registeredDraggedTypes() const { return m_draggedTypes; }
    // Made at the first drag that needs it (most views never see one); null before any widget was set.
    CocoaWidgetViewDragHandler* dragHandler();

    // The sub-widgets drawn in this view, bottom first. Adding appends on top; removing one that is
    // not listed changes nothing.
    void addSubWidget(CocoaSubWidget* subWidget);
    void removeSubWidget(CocoaSubWidget* subWidget);
    void lowerSubWidget(CocoaSubWidget* subWidget);
    void raiseSubWidget(CocoaSubWidget* subWidget);
    std::vector<CocoaSubWidget*> const& subWidgets() const { return m_subWidgets; }
    // The sub-widgets that take the mouse at a point (visible, not ignoring it, hit), topmost first;
    // and the topmost of them (null: none).
    std::vector<CocoaSubWidget*> subWidgetsUnderPoint(QPointF const& position) const;
    CocoaSubWidget* subWidgetUnderPoint(QPointF const& position) const;
    // The sub-widget that took the press under way or, between presses, the one under the mouse.
    CocoaSubWidget* selectedSubWidget() const { return m_selectedSubWidget; }
    // Draws the sub-widgets, bottom first, that meet the dirty rectangle. A view that draws content
    // of its own calls this after it.
    void drawSubWidgets(QPainter& painter, QRect const& dirty);
    // Presses, drags and releases go past the widget to the view's parent.
    void setIgnoresMouseEvents(bool ignores) { m_ignoresMouseEvents = ignores; }

    // A frame change made by the widget: a new size reaches the widget at once, even while the
    // view is hidden (Qt would hold the resize event back until it is shown).
    void setFrame(QRect const& frame);
    // How this view follows its parent view's size changes: the flags of `CocoaWidget::Autoresizing`.
    void setAutoresizingMask(int mask) { m_autoresizingMask = mask; }
    int autoresizingMask() const { return m_autoresizingMask; }

    // A view with thousands of children (a track lane's clips) keeps only those near what it shows
    // shown to Qt from now on (see NearViewChildren); null until asked for.
    void keepOnlyChildrenNearViewShown();
    NearViewChildren* nearChildren() const { return m_nearChildren.get(); }
    // A parkable view (a clip's) in such a parent is hidden from Qt while it stands far from what
    // the parent shows, and shown again as it comes near; its widget still counts it as shown.
    void setParkable(bool parkable) { m_parkable = parkable; }
    // Where the widget's own rectangle begins (where its place heads while an animation moves it),
    // told by the widget whenever that changes: what orders a lane's clips when one is shown again,
    // read for every shown clip above it without going through each clip's widget.
    void setWidgetLeft(double left) { m_widgetLeft = left; }
    bool isParkable() const { return m_parkable; }
    // A view that draws nothing of its own outside its area (a clip's marker rail and effect drawer,
    // 0 high while closed) waits hidden from Qt while it has no area, so that the thousands of a long
    // timeline cost Qt nothing until they open; its widget still counts it as shown.
    void setHiddenWhileEmpty(bool hidden) { m_hiddenWhileEmpty = hidden; }
    // Hidden by its widget or by whoever shows it, not merely parked or waiting for an area.
    bool isHiddenByOwner() const { return isHidden() && !m_parked && !m_heldEmpty; }
    // Parks or shows the view again for where it stands now in its parent.
    void updateParking();
    // A parkable view whose lane draws its widget's look itself: it stays parked wherever it stands,
    // until a press on the lane's drawing of it brings it out (see mousePressEvent).
    void setDrawnByLane(bool drawnByLane);
    bool isDrawnByLane() const { return m_drawnByLane; }
    // Asks for the view to be drawn again, or the lane's drawing of it while the lane draws it.
    void redraw();
    void redraw(QRect const& rect);
    // Goes into a parent view at its frame and shows with it, as a subview does; a parkable view
    // that would stand far there, or has no area yet, goes straight to the parked ones.
    void showIn(QWidget* parent);
    void setVisible(bool visible) override;

    // The cursor of the whole view (null: the parent's) and cursor rectangles over it; the last
    // rectangle added that holds the pointer wins, and the sub-widgets' rectangles (the topmost
    // visible one first) win over the view's. They take effect as the pointer moves.
    void setViewCursor(QCursor const* cursor);
    void setCursorInRect(QCursor const* cursor, QRectF const& rect);
    void clearCursorRects();
    struct CursorRect {
        std::optional<QCursor> cursor;
        QRectF rect;
    };
    std::vector<CursorRect> const& cursorRects() const { return m_cursorRects; }
    // Shows the cursor that the rectangles give the pointer's position.
    void resetCursorRects();

    void setAutoscrollObserver(AutoscrollObserver* observer) { m_autoscrollObserver = observer; }
    // The context menu a right press opens (null: the press goes on to the parent).
    void setMenuHandler(ContextualMenuHandler* handler) { m_menuHandler = handler; }

    // Qt's keyboard modifiers as core modifier flags: Shift 1, Meta 2 (Control on the other
    // platform), Control 4 (Command), Alt 8 (Option). Any other key state counts nothing.
    static long convertModifierFlags(Qt::KeyboardModifiers modifiers);
    static MouseEvent mouseEvent(QMouseEvent const& event, int clickCount, int button = 1);
    static MouseEvent mouseEvent(QPointF const& position, Qt::KeyboardModifiers modifiers,
                                 quint64 timestampMs, int clickCount, int button = 1);
    // Wheel steps (a notch is one): a vertical turn with Shift held scrolls sideways.
    static MouseWheelEvent mouseWheelEvent(QWheelEvent const& event);
    // While a drag rests past an edge its last position is repeated this often, so autoscroll
    // goes on.
    static constexpr int autoscrollRepeatMs = 50;

protected:
    // Whether a press at that place goes to the widget itself, past the sub-widgets under it.
    virtual bool pressSkipsSubWidgets(QPointF const& /*position*/) const { return false; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void press(QMouseEvent* event, int clickCount);
    // The drag at a view position: to the sub-widget that took the press, else to the widget; then
    // autoscroll, repeated while the position stays past an edge.
    void drag(QPointF const& position, Qt::KeyboardModifiers modifiers, quint64 timestampMs);
    void repeatDrag();
    void hover(QMouseEvent* event);
    bool isPastAutoscrollEdge(double x) const;
    void openContextMenu(QMouseEvent* event);
    void autoscroll(double x);
    void reportFrameSize();
    void updateMouseTracking();
    void applyCursorAt(QPointF const& position);
    void autoresizeChildren(Size const& oldSize, Size const& newSize);
    void park();
    void unpark();
    // On a lane: the view of the widget the lane draws at a position, brought out to take a press.
    CocoaWidgetView* bringOutViewDrawnAt(QPointF const& position);
    // Hands a mouse event on to a child view, at the child's own position; true when it took it.
    static bool forward(CocoaWidgetView& child, QMouseEvent const& event);
    // Restacks the view among the shown clip views of its parent (see unpark).
    void placeAmongShownClips();
    // In the holder of its lane's parked views, parked or hidden there by its owner.
    bool standsWithParked() const;
    // The press under way or the keyboard focus is in this view: it stays shown to Qt.
    bool holdsInput() const;
    void holdWhileEmpty();
    void hideFromQt();

    Widget* m_widget = nullptr;
    bool m_ignoresMouseEvents = false;
    bool m_alwaysAcceptsFirstMouse = false;
    // The widget took the press under way: the drags and the release are its.
    bool m_pressTaken = false;
    std::vector<CocoaSubWidget*> m_subWidgets;
    CocoaSubWidget* m_selectedSubWidget = nullptr;
    // The last drag, repeated while it rests past an edge.
    QPointF m_lastDragPosition;
    Qt::KeyboardModifiers m_lastDragModifiers;
    quint64 m_lastDragTimestampMs = 0;
    QTimer m_autoscrollRepeat;
    QStringList m_draggedTypes;
    std::unique_ptr<CocoaWidgetViewDragHandler> m_dragHandler;
    bool m_widgetSet = false;
    // Where the pointer was last seen in the view (its entry, its moves), for its exit.
    QPointF m_lastPointerPosition;
    Size m_oldSize;
    std::optional<QCursor> m_viewCursor;
    std::vector<CursorRect> m_cursorRects;
    AutoscrollObserver* m_autoscrollObserver = nullptr;
    ContextualMenuHandler* m_menuHandler = nullptr;
    int m_autoresizingMask = 0;
    std::unique_ptr<NearViewChildren> m_nearChildren;
    bool m_parkable = false;
    bool m_parked = false;
    std::optional<double> m_widgetLeft;
    // Parking or showing again moves the view between its lane and the lane's holder.
    bool m_reparenting = false;
    bool m_hiddenWhileEmpty = false;
    bool m_drawnByLane = false;
    // On a lane: the child view that took the press under way from the lane's drawing of it.
    QPointer<CocoaWidgetView> m_pressForwardedTo;
    bool m_goingLater = false;
    // Shown by its owner, hidden from Qt while it has no area.
    bool m_heldEmpty = false;
};

} // namespace VtEditor
