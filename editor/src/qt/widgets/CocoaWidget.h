// The Qt base of every widget with a view of its own: a concrete widget class derives from it and
// from its core kind (CocoaTrackWidget from CocoaWidget and TrackWidget), with `Widget` a virtual
// base of both. It implements the core's geometry, visibility, cursor, menu, fade and parent/child
// slots over one `CocoaWidgetView`, which it owns, and parents sub-widgets drawn in that view. Core
// coordinates inside a view are the view's own (y downwards); core screen points are Qt global points. A
// widget made without parent shows its view as a frameless window of its own until it is given a parent. Main
// thread only.
#pragma once

#include "editor/core/widgets/Widget.h"
#include "editor/qt/widgets/CocoaWidgetInterface.h"
#include "editor/qt/widgets/CocoaWidgetView.h"

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <functional>
#include <memory>

class QGraphicsOpacityEffect;
class QMainWindow;
class QVariantAnimation;

namespace VtEditor {

class ContextualMenuHandler;

class CocoaWidget : public CocoaWidgetInterface, public virtual Widget {
public:
    // Makes the view of a widget for its initial frame; each concrete class hands its own.
    using ViewCreator = std::function<CocoaWidgetView*(QRect const& frame)>;
    // A plain view that draws nothing of its own.
    static CocoaWidgetView* createView(QRect const& frame);

    CocoaWidget(Rect const& geometry, Widget* parent,
                ViewCreator const& createView = &CocoaWidget::createView);
    ~CocoaWidget() override;

    CocoaWidgetView* view() const { return m_view.data(); }
    // Gives the widget a parent: the core link, and the view inside the parent's view when
    // addToParentView is set. A null parent changes nothing.
    virtual void setParent(Widget* parent, bool addToParentView);
    // Puts the view into a `CocoaWidget` parent's view; any other parent gets no view.
    virtual void addToParent(Widget* parent);
    // Makes the view the content of an application window (a project window): no longer a window of
    // its own, it fills the window's central area from now on.
    void becomeContentViewOf(QMainWindow& window);
    // Takes the view of a child widget in: by default as a subview at its frame, shown. Containers
    // that lay their children out (splitter, pages) put it where it belongs.
    virtual void addChildView(CocoaWidgetView* childView);
    int indexOfMenuItem(MenuItem const* item) const;
    // A negative index appends.
    MenuItem* addMenuItemAtIndex(std::string const& title, std::function<void()> action,
                                 std::function<bool()> enabled, int index);
    // The opacity the view shows now (1 without fade), and setting it at once.
    double opacity() const;
    void setViewOpacity(double opacity);

    // The core screen space of the other platform turned its y axis over about the fixed line 2000.
    // Kept as the mapping of that platform's screen; Qt's global points need none of it.
    static QRectF MakeNSRectFromRect(Rect const& rect);
    static Rect MakeRectFromNSRect(QRectF const& rect);
    static Point mapCocoaScreenPointToCoreScreenPoint(QPointF const& point);
    static QPointF mapCocoaScreenPointToCoreScreenPoint(Point const& point);
    static Rect mapCoreScreenRectToCocoaScreenRect(Rect const& rect);
    static Rect mapCocoaScreenRectToCoreScreenRect(Rect const& rect);
    // Core rectangles become views' integer frames with their edges rounded, so that neighbours
    // stay neighbours.
    static QRect frameFromRect(Rect const& rect);

    // CocoaWidgetInterface: the view's list of sub-widgets.
    void addSubWidget(CocoaSubWidget* subWidget) override;
    void removeSubWidget(CocoaSubWidget* subWidget) override;
    void lowerSubWidget(CocoaSubWidget* subWidget) override;
    void raiseSubWidget(CocoaSubWidget* subWidget) override;
    void resetCursorRects() override;

    // Widget
    double height() const override;
    double width() const override;
    Rect geometry() const override;
    Rect targetGeometry() const override;
    void setGeometry(Rect const& rect) override;
    void setGeometryWithAnimation(Rect const& rect, std::function<void()> onDone) override;
    void setAcceptDrops(bool accept) override;
    void update() override;
    void invalidateRect(Rect const& rect) override;
    void update(Rect const& rect) override;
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
    void stackUnder(Widget& sibling) override;
    bool isHidden() const override;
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
    void move(double x, double y) override;
    void setParent(Widget* parent) override;
    // A parkable view stays parked, drawn by its lane, while this is set.
    void setDrawnByParent(bool drawnByParent) override;
    void makeFirstResponder() override;
    void clearCursorRects() override;
    void setCursor(Cursor* cursor) override;
    void setCursorRect(Cursor* cursor, Rect const& rect) override;
    void updateCursors() override;
    void popGlobalCursor() const override;
    void pushGlobalCursor(Cursor* cursor) override;
    bool isGlobalPointVisible(Point const& point) const override;
    Rect visibleRect() const override;
    MenuItem* addMenuItem(std::string const& title, std::function<void()> action,
                          std::function<bool()> enabled) override;
    MenuItem* addMenuItemAfterMenuItem(MenuItem* item, std::string const& title, std::function<void()> action,
                                       std::function<bool()> enabled) override;
    MenuItem* menuItemAtIndex(int index) override;
    MenuItem* addMenuSeparator() override;
    bool removeMenuItem(MenuItem* item) override;
    bool removeMenuItem(std::string const& title) override;
    void setMenuItemName(int index, std::string const& title) override;
    int numberOfMenuItems() const override;
    void fadeIn(double durationSeconds, double opacity) override;
    void fadeOut(double durationSeconds) override;
    void setToolTip(std::string const& text) override;
    void setAutoscrollObserver(AutoscrollObserver* observer) override;
    void setImpResizeEventHandler(ResizeEventHandler* handler) override;

    // How the view follows its parent's size changes (the other platform's autoresizing).
    // In the flipped views of this toolkit the minimum-y margin is the top one.
    enum Autoresizing : int {
        MinXMargin = 1,
        WidthSizable = 2,
        MaxXMargin = 4,
        MinYMargin = 8,
        HeightSizable = 16,
        MaxYMargin = 32
    };
    int autoresizing() const;

    // Qt caps a view's width below the widest timelines (8 hours at 24 points a tick): a widget wider
    // than this keeps its whole rectangle for the core while its view covers only this much around
    // what its parent shows, shifted by whole steps of a quarter of it; its children stand in the
    // view at their core x less the shift.
    static constexpr double widestView = 8'000'000.0;
    // How far right of the widget's core left edge its view starts (0 unless it is that wide).
    double viewShift() const { return m_viewShift; }

private:
    ContextualMenuHandler& menuHandler();
    // The view's frame in the parent view for a core rectangle in the parent widget.
    QRect placedFrame(Rect const& rect);
    double parentViewShift() const;
    void animateOpacity(double durationSeconds, double from, double to);

    QPointer<CocoaWidgetView> m_view;
    // The view is a window of its own (made without parent).
    bool m_ownWindow = false;
    Size m_minimumSize;
    std::unique_ptr<ContextualMenuHandler> m_menuHandler;
    QPointer<QVariantAnimation> m_geometryAnimation;
    QPointer<QVariantAnimation> m_opacityAnimation;
    Rect m_targetGeometry;
    double m_viewShift = 0.0;
    // The core width of a widget wider than its view can be; 0 otherwise.
    double m_wideWidth = 0.0;
};

} // namespace VtEditor
