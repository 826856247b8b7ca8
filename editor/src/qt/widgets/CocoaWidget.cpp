#include "editor/qt/widgets/CocoaWidget.h"

#include "editor/qt/widgets/CocoaCursor.h"
#include "editor/qt/widgets/CocoaMenuItem.h"
#include "editor/qt/widgets/CocoaSubWidget.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "editor/qt/widgets/ContextualMenuHandler.h"
#include "editor/qt/widgets/NearViewChildren.h"

#include <QApplication>
#include <QChildEvent>
#include <QGraphicsOpacityEffect>
#include <QMainWindow>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

namespace VtEditor {

namespace {

// The fixed line about which the other platform's screen y axis is turned over.
constexpr double kFlipLine = 2000.0;
// The other platform's default length of an animated frame change.
constexpr int kGeometryAnimationMs = 250;

QPointF toQt(Point const& point) {
    return QPointF(point.x(), point.y());
}

Point fromQt(QPointF const& point) {
    return Point(point.x(), point.y());
}

Rect fromQt(QRect const& rect) {
    return Rect(rect.x(), rect.y(), rect.width(), rect.height());
}

// The top-level widget in front at the screen point. The picture of a running drag floats above every
// window under the pointer without taking input: it is looked through, and of the windows beneath it
// the active one counts as in front.
QWidget const* frontWindowAt(QPoint const& point) {
    QWindow const* top = QGuiApplication::topLevelAt(point);
    if (!top || !(top->flags() & Qt::WindowTransparentForInput))
        return QApplication::topLevelAt(point);
    QWidget const* found = nullptr;
    for (QWidget const* window : QApplication::topLevelWidgets()) {
        QWindow const* handle = window->windowHandle();
        if (!window->isVisible() || window->isMinimized() || !window->frameGeometry().contains(point) ||
            (handle && (handle->flags() & Qt::WindowTransparentForInput)))
            continue;
        if (!found || window->isActiveWindow())
            found = window;
    }
    return found;
}

// Holds the views of retained widgets whose parent went, off screen, and goes once the last of
// them has gone or found a new parent.
class LeftViewsHolder : public QWidget {
public:
    explicit LeftViewsHolder(QWidget* parent) : QWidget(parent) {}

protected:
    void childEvent(QChildEvent* event) override {
        QWidget::childEvent(event);
        if (event->removed() && children().isEmpty())
            deleteLater();
    }
};

// Stops an animation and frees it once control is back in the event loop: it may be the one whose
// signal is being handled.
void discard(QPointer<QVariantAnimation>& animation) {
    if (!animation)
        return;
    animation->stop();
    animation->deleteLater();
    animation = nullptr;
}

} // namespace

// --- the other platform's screen mapping

QRectF CocoaWidget::MakeNSRectFromRect(Rect const& rect) {
    return QRectF(static_cast<float>(rect.x()), static_cast<float>(rect.y()),
                  static_cast<float>(rect.width()), static_cast<float>(rect.height()));
}

Rect CocoaWidget::MakeRectFromNSRect(QRectF const& rect) {
    return Rect(rect.x(), rect.y(), rect.width(), rect.height());
}

Point CocoaWidget::mapCocoaScreenPointToCoreScreenPoint(QPointF const& point) {
    return Point(point.x(), kFlipLine - point.y());
}

QPointF CocoaWidget::mapCocoaScreenPointToCoreScreenPoint(Point const& point) {
    return QPointF(point.x(), kFlipLine - point.y());
}

// Turning the axis over and moving the origin between the top and the bottom edge is its own
// inverse, so both directions share the formula.
Rect CocoaWidget::mapCoreScreenRectToCocoaScreenRect(Rect const& rect) {
    return Rect(rect.x(), kFlipLine - rect.y() - rect.height(), rect.width(), rect.height());
}

Rect CocoaWidget::mapCocoaScreenRectToCoreScreenRect(Rect const& rect) {
    return mapCoreScreenRectToCocoaScreenRect(rect);
}

QRect CocoaWidget::frameFromRect(Rect const& rect) {
    int const left = static_cast<int>(std::lround(rect.left()));
    int const top = static_cast<int>(std::lround(rect.top()));
    int const right = static_cast<int>(std::lround(rect.right()));
    int const bottom = static_cast<int>(std::lround(rect.bottom()));
    return QRect(left, top, right - left, bottom - top);
}

// --- life

CocoaWidgetView* CocoaWidget::createView(QRect const& frame) {
    return new CocoaWidgetView(frame);
}

CocoaWidget::CocoaWidget(Rect const& geometry, Widget* parent, ViewCreator const& createView)
    : m_targetGeometry(geometry) {
    setWidgetParent(parent);
    QRect frame = parent ? placedFrame(geometry) : frameFromRect(geometry);
    if (!parent)
        frame.moveTo(0, 0);
    m_view = createView(frame);
    m_view->setWidget(this);
    m_view->setWidgetLeft(geometry.x());
    if (parent) {
        addToParent(parent);
    } else {
        // A widget without parent stands in a frameless, transparent window of its own at its
        // rectangle on the screen.
        m_ownWindow = true;
        m_view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        m_view->setAttribute(Qt::WA_TranslucentBackground);
        frame = frameFromRect(geometry);
    }
    m_view->setFrame(frame);
}

CocoaWidget::~CocoaWidget() {
    if (m_view)
        m_view->setWidget(nullptr);
    // Sub-widgets are drawn in this view: they go first. One that someone else still holds stays,
    // without a parent to draw it.
    for (Widget* child : findChildren()) {
        auto* subWidget = dynamic_cast<CocoaSubWidget*>(child);
        if (!subWidget)
            continue;
        subWidget->parentGoes();
        if (Widget::isLiveWidget(subWidget))
            Widget::deleteWidget(subWidget);
    }
    if (Widget* up = parent())
        up->removeChild(this);
    m_menuHandler.reset();
    discard(m_geometryAnimation);
    discard(m_opacityAnimation);
    if (!m_view)
        return;
    // Views of child widgets that outlive this one (someone retained them) leave with their
    // widgets, not with this view: together, in a hidden holder, so that Qt sorts the window's
    // focus chain once for all of them rather than once for each. Parked ones leave too. The views
    // of children that go with this widget stay in its view and go with it: taking them out of
    // the window would have Qt walk the window's whole focus chain for nothing.
    std::vector<Widget*> const children = findChildren();
    auto const goesWithThis = [&children](Widget const* child) {
        return child && Widget::isLiveWidget(child) && child->useCount() == 1 &&
               std::find(children.begin(), children.end(), child) != children.end();
    };
    std::vector<CocoaWidgetView*> leaving;
    for (QObject* object : NearViewChildren::childrenOf(*m_view)) {
        auto* childView = dynamic_cast<CocoaWidgetView*>(object);
        if (childView && childView->widget() && !goesWithThis(childView->widget()))
            leaving.push_back(childView);
    }
    if (leaving.size() == 1) {
        leaving.front()->setParent(nullptr);
    } else if (!leaving.empty()) {
        auto* holder = new LeftViewsHolder(m_view);
        holder->hide();
        for (CocoaWidgetView* childView : leaving) {
            childView->setParent(holder);
            childView->hide();
        }
        holder->setParent(nullptr);
    }
    // The widget may go while its own view handles an event: the view leaves the screen now and is
    // freed once control is back in the event loop.
    m_view->hide();
    m_view->goLater();
}

void CocoaWidget::setParent(Widget* newParent, bool addToParentView) {
    if (!newParent)
        return;
    if (m_ownWindow) {
        m_ownWindow = false;
        if (m_view) {
            m_view->hide();
            m_view->setWindowFlags(Qt::Widget);
        }
    }
    if (Widget* old = parent()) {
        // A view that goes into the new parent's view moves there directly: one taken out of its
        // window first would have Qt sort the whole window's focus chain, for every widget moved.
        auto const* cocoaParent = dynamic_cast<CocoaWidget const*>(newParent);
        if (m_view && !(addToParentView && cocoaParent && cocoaParent->view()))
            m_view->setParent(nullptr);
        old->removeChild(this);
    }
    setWidgetParent(newParent);
    if (addToParentView)
        addToParent(newParent);
}

void CocoaWidget::becomeContentViewOf(QMainWindow& window) {
    if (!m_view)
        return;
    m_ownWindow = false;
    m_view->hide();
    m_view->setWindowFlags(Qt::Widget);
    m_view->setAttribute(Qt::WA_TranslucentBackground, false);
    window.setCentralWidget(m_view);
    m_view->show();
}

void CocoaWidget::setParent(Widget* newParent) {
    setParent(newParent, true);
}

void CocoaWidget::addToParent(Widget* newParent) {
    auto* cocoaParent = dynamic_cast<CocoaWidget*>(newParent);
    if (!cocoaParent || !cocoaParent->view() || !m_view)
        return;
    cocoaParent->addChildView(m_view);
}

void CocoaWidget::addChildView(CocoaWidgetView* childView) {
    childView->showIn(m_view);
}

// --- sub-widgets

void CocoaWidget::addSubWidget(CocoaSubWidget* subWidget) {
    if (m_view)
        m_view->addSubWidget(subWidget);
}

void CocoaWidget::removeSubWidget(CocoaSubWidget* subWidget) {
    if (m_view)
        m_view->removeSubWidget(subWidget);
}

void CocoaWidget::lowerSubWidget(CocoaSubWidget* subWidget) {
    if (m_view)
        m_view->lowerSubWidget(subWidget);
}

void CocoaWidget::raiseSubWidget(CocoaSubWidget* subWidget) {
    if (m_view)
        m_view->raiseSubWidget(subWidget);
}

void CocoaWidget::resetCursorRects() {
    if (m_view)
        m_view->resetCursorRects();
}

// --- geometry

double CocoaWidget::height() const {
    return m_view ? m_view->height() : 0.0;
}

double CocoaWidget::width() const {
    if (m_wideWidth > 0.0)
        return m_wideWidth;
    return m_view ? m_view->width() : 0.0;
}

Rect CocoaWidget::geometry() const {
    if (!m_view)
        return Rect(0, 0, 0, 0);
    Rect const g = fromQt(m_view->geometry());
    return Rect(g.x() + parentViewShift() - m_viewShift, g.y(), m_wideWidth > 0.0 ? m_wideWidth : g.width(),
                g.height());
}

double CocoaWidget::parentViewShift() const {
    auto const* cocoaParent = dynamic_cast<CocoaWidget const*>(parent());
    return cocoaParent ? cocoaParent->m_viewShift : 0.0;
}

QRect CocoaWidget::placedFrame(Rect const& rect) {
    QRect frame = frameFromRect(rect).translated(-static_cast<int>(parentViewShift()), 0);
    double shift = 0.0;
    m_wideWidth = 0.0;
    if (rect.width() > widestView) {
        // Whole steps of a quarter, so that scrolling moves the children only now and then.
        double const step = widestView / 4.0;
        shift = std::clamp(std::floor((-frame.x() - step) / step) * step, 0.0,
                           std::floor((rect.width() - widestView) / step + 1.0) * step);
        m_wideWidth = rect.width();
        frame = QRect(frame.x() + static_cast<int>(shift), frame.y(),
                      static_cast<int>(std::min(rect.width() - shift, widestView)), frame.height());
    }
    if (shift != m_viewShift && m_view) {
        int const delta = static_cast<int>(m_viewShift - shift);
        for (QObject* child : NearViewChildren::childrenOf(*m_view))
            if (auto* childView = qobject_cast<QWidget*>(child); childView && !childView->isWindow())
                childView->move(childView->x() + delta, childView->y());
    }
    m_viewShift = shift;
    return frame;
}

Rect CocoaWidget::targetGeometry() const {
    return m_targetGeometry;
}

void CocoaWidget::setGeometry(Rect const& r) {
    // The running animation heads for the new rectangle; it stays the one the animation ends at.
    m_targetGeometry = r;
    if (m_view)
        m_view->setWidgetLeft(r.x());
    if (m_geometryAnimation && m_geometryAnimation->state() == QAbstractAnimation::Running) {
        m_geometryAnimation->setEndValue(frameFromRect(r));
        return;
    }
    if (!m_view)
        return;
    if (m_ownWindow) {
        m_view->move(frameFromRect(r).topLeft());
        return;
    }
    double const shiftBefore = m_viewShift;
    QRect const frame = placedFrame(r);
    if (m_view->size() == frame.size()) {
        m_view->move(frame.topLeft());
        m_view->updateParking();
    } else {
        m_view->setFrame(frame);
    }
    // The children moved inside the view: which of them stand near what it shows is asked again.
    if (m_viewShift != shiftBefore && m_view->nearChildren())
        m_view->nearChildren()->update(true);
}

void CocoaWidget::setGeometryWithAnimation(Rect const& r, std::function<void()> onDone) {
    m_targetGeometry = r;
    if (!m_view)
        return;
    m_view->setWidgetLeft(r.x());
    discard(m_geometryAnimation);
    auto* animation = new QVariantAnimation();
    m_geometryAnimation = animation;
    animation->setDuration(kGeometryAnimationMs);
    animation->setStartValue(m_view->geometry());
    animation->setEndValue(frameFromRect(r));
    QObject::connect(animation, &QVariantAnimation::valueChanged, m_view.data(),
                     [this](QVariant const& value) {
                         if (m_view)
                             m_view->setFrame(value.toRect());
                     });
    QObject::connect(animation, &QAbstractAnimation::finished, m_view.data(),
                     [this, animation, onDone = std::move(onDone)] {
                         m_geometryAnimation = nullptr;
                         animation->deleteLater();
                         if (m_view)
                             m_view->setFrame(animation->endValue().toRect());
                         // The completion may delete this widget: nothing of it is touched after.
                         if (onDone)
                             onDone();
                     });
    animation->start();
}

void CocoaWidget::setAcceptDrops(bool) {}

void CocoaWidget::update() {
    if (m_view)
        m_view->redraw();
}

void CocoaWidget::setDrawnByParent(bool drawnByParent) {
    if (m_view)
        m_view->setDrawnByLane(drawnByParent);
}

void CocoaWidget::invalidateRect(Rect const& r) {
    update(r);
}

// A little more than asked for, so that antialiased edges go too; never left of or above the view.
void CocoaWidget::update(Rect const& r) {
    if (!m_view)
        return;
    QRectF grown(r.x() - 2.0, r.y() - 2.0, r.width() + 4.0, r.height() + 4.0);
    if (grown.x() < 0.0)
        grown.moveLeft(0.0);
    if (grown.y() < 0.0)
        grown.moveTop(0.0);
    m_view->redraw(grown.toAlignedRect());
}

// Points of a widget wider than its view stand in the view less the view's shift.
Point CocoaWidget::mapToGlobal(Point const& point) const {
    return m_view ? fromQt(m_view->mapToGlobal(toQt(Point(point.x() - m_viewShift, point.y())))) : point;
}

Point CocoaWidget::mapToParent(Point const& point) const {
    if (!m_view)
        return point;
    Point const inParentView = fromQt(m_view->mapToParent(toQt(Point(point.x() - m_viewShift, point.y()))));
    return Point(inParentView.x() + parentViewShift(), inParentView.y());
}

Point CocoaWidget::mapFromGlobal(Point const& point) const {
    if (!m_view)
        return point;
    Point const inView = fromQt(m_view->mapFromGlobal(toQt(point)));
    return Point(inView.x() + m_viewShift, inView.y());
}

Point CocoaWidget::mapFromParent(Point const& point) const {
    if (!m_view)
        return point;
    Point const inView = fromQt(m_view->mapFromParent(toQt(Point(point.x() - parentViewShift(), point.y()))));
    return Point(inView.x() + m_viewShift, inView.y());
}

Size CocoaWidget::size() const {
    return m_view ? Size(m_view->width(), m_view->height()) : Size(0, 0);
}

Size CocoaWidget::frameSize() const {
    return size();
}

Size CocoaWidget::sizeHint() const {
    return size();
}

void CocoaWidget::hide() {
    if (m_view)
        m_view->hide();
}

void CocoaWidget::show() {
    if (!m_view)
        return;
    m_view->show();
    if (m_ownWindow)
        m_view->raise();
}

void CocoaWidget::lower() {
    if (m_view)
        m_view->lower();
}

void CocoaWidget::raise() {
    if (m_view)
        m_view->raise();
}

// Views parked away from their lane keep no order among the shown ones: only views of one parent move.
void CocoaWidget::stackUnder(Widget& sibling) {
    Widget::stackUnder(sibling);
    auto* const other = dynamic_cast<CocoaWidget*>(&sibling);
    if (m_view && other && other->m_view && m_view->parentWidget() == other->m_view->parentWidget())
        m_view->stackUnder(other->m_view);
}

// A view parked far from what its parent shows still counts as shown.
bool CocoaWidget::isHidden() const {
    return !m_view || m_view->isHiddenByOwner();
}

void CocoaWidget::resize(double w, double h) {
    if (!m_view)
        return;
    QRect const frame = frameFromRect(Rect(m_view->x(), m_view->y(), w, h));
    m_view->setFrame(frame);
}

Rect CocoaWidget::rect() const {
    return m_view ? fromQt(m_view->rect()) : Rect(0, 0, 0, 0);
}

void CocoaWidget::setMinimumSize(Size const& s) {
    m_minimumSize = s;
}

Size CocoaWidget::minimumSize() const {
    return m_minimumSize;
}

void CocoaWidget::setMinimumWidth(double) {}

void CocoaWidget::setMaximumWidth(double) {}

void CocoaWidget::setResizable(bool horizontally, bool vertically) {
    if (!m_view)
        return;
    int mask = m_view->autoresizingMask() & ~(WidthSizable | HeightSizable);
    if (horizontally)
        mask |= WidthSizable;
    if (vertically)
        mask |= HeightSizable;
    m_view->setAutoresizingMask(mask);
}

// A view with no flexible margin keeps its distance to the top already.
void CocoaWidget::setAnchorTop() {}

void CocoaWidget::setAnchorBottom() {
    if (m_view)
        m_view->setAutoresizingMask(m_view->autoresizingMask() | MinYMargin);
}

int CocoaWidget::autoresizing() const {
    return m_view ? m_view->autoresizingMask() : 0;
}

void CocoaWidget::setUpdatesEnabled(bool) {}

void CocoaWidget::move(double x, double y) {
    if (!m_view)
        return;
    m_view->move(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    m_view->updateParking();
}

void CocoaWidget::makeFirstResponder() {
    if (!m_view)
        return;
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->setFocus(Qt::OtherFocusReason);
}

// --- cursors

void CocoaWidget::clearCursorRects() {
    if (m_view)
        m_view->clearCursorRects();
}

void CocoaWidget::setCursor(Cursor* cursor) {
    if (m_view)
        m_view->setViewCursor(CocoaCursor::qtCursor(cursor));
}

// A rectangle starting at the left edge begins one pixel in, so that the cursor of the widget to
// the left keeps the shared edge.
void CocoaWidget::setCursorRect(Cursor* cursor, Rect const& r) {
    if (!m_view)
        return;
    double x = r.x();
    double w = r.width();
    if (x == 0.0) {
        x = 1.0;
        w = r.width() - 1.0;
    }
    m_view->setCursorInRect(CocoaCursor::qtCursor(cursor), QRectF(x, r.y(), w, r.height()));
    m_view->resetCursorRects();
}

void CocoaWidget::updateCursors() {
    if (m_view)
        m_view->resetCursorRects();
}

void CocoaWidget::popGlobalCursor() const {
    QApplication::restoreOverrideCursor();
}

void CocoaWidget::pushGlobalCursor(Cursor* cursor) {
    if (QCursor const* qtCursor = CocoaCursor::qtCursor(cursor))
        QApplication::setOverrideCursor(*qtCursor);
}

// Visible when the point lies on this widget's window, in front of every other window there, and
// inside the widget.
bool CocoaWidget::isGlobalPointVisible(Point const& point) const {
    if (!m_view)
        return false;
    QWidget const* front = frontWindowAt(toQt(point).toPoint());
    if (!front || front != m_view->window())
        return false;
    return rect().contains(mapFromGlobal(point));
}

// The view's rectangle clipped by each ancestor view's bounds, in the view's own coordinates.
Rect CocoaWidget::visibleRect() const {
    if (!m_view)
        return Rect(0, 0, 0, 0);
    QRect visible = m_view->rect();
    QPoint offset(0, 0);
    for (QWidget const* view = m_view; view->parentWidget() && !view->isWindow();
         view = view->parentWidget()) {
        offset += view->pos();
        visible &= view->parentWidget()->rect().translated(-offset);
    }
    if (visible.isEmpty())
        return Rect(0, 0, 0, 0);
    return fromQt(visible);
}

// --- the context menu

ContextualMenuHandler& CocoaWidget::menuHandler() {
    if (!m_menuHandler) {
        m_menuHandler = std::make_unique<ContextualMenuHandler>(this, m_view.data());
        if (m_view)
            m_view->setMenuHandler(m_menuHandler.get());
    }
    return *m_menuHandler;
}

int CocoaWidget::indexOfMenuItem(MenuItem const* item) const {
    return m_menuHandler ? m_menuHandler->indexOfMenuItem(item) : -1;
}

MenuItem* CocoaWidget::addMenuItemAtIndex(std::string const& title, std::function<void()> action,
                                          std::function<bool()> enabled, int index) {
    return menuHandler().addMenuAction(title, std::move(action), std::move(enabled), index);
}

MenuItem* CocoaWidget::addMenuItem(std::string const& title, std::function<void()> action,
                                   std::function<bool()> enabled) {
    return addMenuItemAtIndex(title, std::move(action), std::move(enabled), -1);
}

MenuItem* CocoaWidget::addMenuItemAfterMenuItem(MenuItem* item, std::string const& title,
                                                std::function<void()> action, std::function<bool()> enabled) {
    return addMenuItemAtIndex(title, std::move(action), std::move(enabled), indexOfMenuItem(item) + 1);
}

MenuItem* CocoaWidget::menuItemAtIndex(int index) {
    return m_menuHandler ? m_menuHandler->menuItemAtIndex(index) : nullptr;
}

MenuItem* CocoaWidget::addMenuSeparator() {
    return m_menuHandler ? m_menuHandler->addMenuSeparator() : nullptr;
}

bool CocoaWidget::removeMenuItem(MenuItem* item) {
    return m_menuHandler && m_menuHandler->removeMenuItem(item);
}

bool CocoaWidget::removeMenuItem(std::string const& title) {
    return m_menuHandler && m_menuHandler->removeMenuAction(title);
}

void CocoaWidget::setMenuItemName(int index, std::string const& title) {
    if (m_menuHandler)
        m_menuHandler->setMenuActionName(title, index);
}

int CocoaWidget::numberOfMenuItems() const {
    return m_menuHandler ? m_menuHandler->numberOfItems() : 0;
}

// --- fades

double CocoaWidget::opacity() const {
    if (!m_view)
        return 1.0;
    auto const* effect = dynamic_cast<QGraphicsOpacityEffect const*>(m_view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void CocoaWidget::setViewOpacity(double value) {
    if (!m_view)
        return;
    if (value >= 1.0) {
        m_view->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = dynamic_cast<QGraphicsOpacityEffect*>(m_view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect();
        m_view->setGraphicsEffect(effect);
    }
    effect->setOpacity(value);
}

void CocoaWidget::animateOpacity(double durationSeconds, double from, double to) {
    discard(m_opacityAnimation);
    setViewOpacity(from);
    auto* animation = new QVariantAnimation();
    m_opacityAnimation = animation;
    animation->setDuration(static_cast<int>(std::lround(durationSeconds * 1000.0)));
    animation->setStartValue(from);
    animation->setEndValue(to);
    QObject::connect(animation, &QVariantAnimation::valueChanged, m_view.data(),
                     [this](QVariant const& value) { setViewOpacity(value.toDouble()); });
    QObject::connect(animation, &QAbstractAnimation::finished, m_view.data(), [this, animation, to] {
        m_opacityAnimation = nullptr;
        animation->deleteLater();
        setViewOpacity(to);
    });
    animation->start();
}

// An animated fade-in ends at the opacity asked for (a highlight fades in to 0.8 and stays there);
// without a duration the view shows at once, fully opaque.
void CocoaWidget::fadeIn(double durationSeconds, double targetOpacity) {
    if (durationSeconds == 0.0) {
        discard(m_opacityAnimation);
        setViewOpacity(1.0);
        return;
    }
    animateOpacity(durationSeconds, 0.0, targetOpacity);
}

void CocoaWidget::fadeOut(double durationSeconds) {
    if (durationSeconds == 0.0) {
        discard(m_opacityAnimation);
        setViewOpacity(0.0);
        return;
    }
    animateOpacity(durationSeconds, opacity(), 0.0);
}

void CocoaWidget::setToolTip(std::string const& text) {
    if (m_view)
        m_view->setToolTip(QString::fromStdString(text));
}

void CocoaWidget::setAutoscrollObserver(AutoscrollObserver* observer) {
    if (m_view)
        m_view->setAutoscrollObserver(observer);
}

// Attaching the widget again lets the view report its size changes to it.
void CocoaWidget::setImpResizeEventHandler(ResizeEventHandler*) {
    if (m_view)
        m_view->setWidget(this);
}

} // namespace VtEditor
