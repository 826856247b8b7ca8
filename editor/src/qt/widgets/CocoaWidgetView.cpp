#include "editor/qt/widgets/CocoaWidgetView.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/widgets/AutoscrollObserver.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/Widget.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/widgets/CocoaCursor.h"
#include "editor/qt/widgets/CocoaSubWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/CocoaWidgetViewDragHandler.h"
#include "editor/qt/widgets/ContextualMenuHandler.h"
#include "editor/qt/widgets/EventFailureAlert.h"
#include "editor/qt/widgets/NearViewChildren.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>

namespace VtEditor {

namespace {

// The other platform's modifier word, whose bits the core converts (MouseEvent): Shift, Control,
// Option and Command at bits 17 to 20. Qt's Control is that platform's Command and Qt's Meta its
// Control.
long platformModifierWord(Qt::KeyboardModifiers modifiers) {
    long word = 0;
    if (modifiers & Qt::ShiftModifier)
        word |= 1L << 17;
    if (modifiers & Qt::MetaModifier)
        word |= 1L << 18;
    if (modifiers & Qt::AltModifier)
        word |= 1L << 19;
    if (modifiers & Qt::ControlModifier)
        word |= 1L << 20;
    return word;
}

Size sizeOf(QWidget const& view) {
    return Size(view.width(), view.height());
}

// A view position relative to a sub-widget's geometry origin.
QPointF relativeTo(CocoaSubWidget const* subWidget, QPointF const& position) {
    Rect const geometry = subWidget->geometry();
    return QPointF(position.x() - geometry.x(), position.y() - geometry.y());
}

QRectF toQt(Rect const& rect) {
    return QRectF(rect.x(), rect.y(), rect.width(), rect.height());
}

// Visible, not ignoring the mouse, and hit.
bool takesMouseAt(CocoaSubWidget const* subWidget, Point const& point) {
    return !subWidget->ignoresMouseEvents() && !subWidget->isHidden() && subWidget->contains(point);
}

} // namespace

CocoaWidgetView::CocoaWidgetView(QRect const& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    m_oldSize = sizeOf(*this);
    m_autoscrollRepeat.setInterval(autoscrollRepeatMs);
    connect(&m_autoscrollRepeat, &QTimer::timeout, this, [this] { repeatDrag(); });
}

CocoaWidgetView::~CocoaWidgetView() = default;

void CocoaWidgetView::setWidget(Widget* widget) {
    if (widget != m_widget)
        m_widgetLeft.reset();
    m_widget = widget;
    if (!widget) {
        m_pressTaken = false;
        m_menuHandler = nullptr;
        m_autoscrollObserver = nullptr;
        m_selectedSubWidget = nullptr;
        m_autoscrollRepeat.stop();
    }
    m_dragHandler.reset();
    m_widgetSet = true;
    updateMouseTracking();
}

void CocoaWidgetView::goLater() {
    for (QWidget const* up = parentWidget(); up; up = up->parentWidget()) {
        auto const* view = dynamic_cast<CocoaWidgetView const*>(up);
        if (view && view->m_goingLater)
            return;
    }
    m_goingLater = true;
    deleteLater();
}

CocoaWidgetViewDragHandler* CocoaWidgetView::dragHandler() {
    if (!m_dragHandler && m_widgetSet)
        m_dragHandler = std::make_unique<CocoaWidgetViewDragHandler>(m_widget, this);
    return m_dragHandler.get();
}

void CocoaWidgetView::registerForDraggedTypes(QStringList const& types) {
    m_draggedTypes = types;
    setAcceptDrops(!types.isEmpty());
}

// --- sub-widgets

void CocoaWidgetView::addSubWidget(CocoaSubWidget* subWidget) {
    m_subWidgets.push_back(subWidget);
    updateMouseTracking();
}

void CocoaWidgetView::removeSubWidget(CocoaSubWidget* subWidget) {
    auto found = std::find(m_subWidgets.begin(), m_subWidgets.end(), subWidget);
    if (found == m_subWidgets.end())
        return;
    m_subWidgets.erase(found);
    if (m_selectedSubWidget == subWidget)
        m_selectedSubWidget = nullptr;
    updateMouseTracking();
}

void CocoaWidgetView::lowerSubWidget(CocoaSubWidget* subWidget) {
    auto found = std::find(m_subWidgets.begin(), m_subWidgets.end(), subWidget);
    if (found == m_subWidgets.end())
        return;
    m_subWidgets.erase(found);
    m_subWidgets.insert(m_subWidgets.begin(), subWidget);
}

void CocoaWidgetView::raiseSubWidget(CocoaSubWidget* subWidget) {
    auto found = std::find(m_subWidgets.begin(), m_subWidgets.end(), subWidget);
    if (found == m_subWidgets.end())
        return;
    m_subWidgets.erase(found);
    m_subWidgets.push_back(subWidget);
}

std::vector<CocoaSubWidget*> CocoaWidgetView::subWidgetsUnderPoint(QPointF const& position) const {
    std::vector<CocoaSubWidget*> hit;
    Point const point(position.x(), position.y());
    for (auto it = m_subWidgets.rbegin(); it != m_subWidgets.rend(); ++it) {
        if (takesMouseAt(*it, point))
            hit.push_back(*it);
    }
    return hit;
}

CocoaSubWidget* CocoaWidgetView::subWidgetUnderPoint(QPointF const& position) const {
    Point const point(position.x(), position.y());
    auto const found =
        std::find_if(m_subWidgets.rbegin(), m_subWidgets.rend(),
                     [&](CocoaSubWidget const* subWidget) { return takesMouseAt(subWidget, point); });
    return found == m_subWidgets.rend() ? nullptr : *found;
}

void CocoaWidgetView::paintEvent(QPaintEvent* event) {
    if (m_subWidgets.empty())
        return;
    QPainter painter(this);
    drawSubWidgets(painter, event->rect());
}

void CocoaWidgetView::drawSubWidgets(QPainter& painter, QRect const& dirty) {
    Rect const dirtyRect(dirty.x(), dirty.y(), dirty.width(), dirty.height());
    // A sub-widget may go while another draws: the list is walked as it was.
    std::vector<CocoaSubWidget*> const subWidgets = m_subWidgets;
    for (CocoaSubWidget* subWidget : subWidgets) {
        if (!toQt(subWidget->visualGeometry()).intersects(QRectF(dirty)))
            continue;
        painter.save();
        painter.setClipRect(dirty);
        try {
            subWidget->drawRect(painter, dirtyRect);
        } catch (std::exception const& e) {
            // The rest of the frame goes on.
            VtLog::error("CocoaWidgetView drawRect: exception: ", e.what());
        }
        painter.restore();
    }
}

long CocoaWidgetView::convertModifierFlags(Qt::KeyboardModifiers modifiers) {
    return MouseEvent::convertCocoaModifierFlags(platformModifierWord(modifiers));
}

MouseEvent CocoaWidgetView::mouseEvent(QPointF const& position, Qt::KeyboardModifiers modifiers,
                                       quint64 timestampMs, int clickCount, int button) {
    return MouseEvent(Point(position.x(), position.y()), convertModifierFlags(modifiers),
                      static_cast<double>(timestampMs) / 1000.0, clickCount, button);
}

MouseEvent CocoaWidgetView::mouseEvent(QMouseEvent const& event, int clickCount, int button) {
    return mouseEvent(event.position(), event.modifiers(), event.timestamp(), clickCount, button);
}

MouseWheelEvent CocoaWidgetView::mouseWheelEvent(QWheelEvent const& event) {
    double deltaX = event.angleDelta().x() / 120.0;
    double deltaY = event.angleDelta().y() / 120.0;
    if ((event.modifiers() & Qt::ShiftModifier) && deltaX == 0.0) {
        deltaX = deltaY;
        deltaY = 0.0;
    }
    return MouseWheelEvent(deltaX, deltaY, 0.0, static_cast<int>(convertModifierFlags(event.modifiers())));
}

// --- presses, drags and releases

// A lane takes a press on a box it draws for a clip with no view shown: the clip's view comes out,
// takes the press and the gesture's drags and release through the lane, which Qt's grab keeps them
// with.
CocoaWidgetView* CocoaWidgetView::bringOutViewDrawnAt(QPointF const& position) {
    if (!m_nearChildren || !m_widget)
        return nullptr;
    auto const* lane = dynamic_cast<CocoaWidget const*>(m_widget);
    double const shift = lane ? lane->viewShift() : 0.0;
    Widget* const drawn = m_widget->childDrawnAt(Point(position.x() + shift, position.y()));
    auto* child = dynamic_cast<CocoaWidget*>(drawn);
    CocoaWidgetView* view = child ? child->view() : nullptr;
    if (!view || NearViewChildren::laneOf(view->parentWidget()) != this)
        return nullptr;
    if (MediaWidget* const clip = drawn->asMediaWidget())
        clip->setDrawnByLane(false);
    else
        view->setDrawnByLane(false);
    return view;
}

bool CocoaWidgetView::forward(CocoaWidgetView& child, QMouseEvent const& event) {
    QMouseEvent moved(event.type(), event.position() - QPointF(child.pos()), event.scenePosition(),
                      event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                      event.pointingDevice());
    moved.setTimestamp(event.timestamp());
    moved.setAccepted(false);
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        child.mousePressEvent(&moved);
        break;
    case QEvent::MouseButtonDblClick:
        child.mouseDoubleClickEvent(&moved);
        break;
    case QEvent::MouseMove:
        child.mouseMoveEvent(&moved);
        break;
    case QEvent::MouseButtonRelease:
        child.mouseReleaseEvent(&moved);
        break;
    default:
        return false;
    }
    return moved.isAccepted();
}

void CocoaWidgetView::mousePressEvent(QMouseEvent* event) {
    if (CocoaWidgetView* drawn = bringOutViewDrawnAt(event->position())) {
        bool const taken = forward(*drawn, *event);
        m_pressForwardedTo = taken ? drawn : nullptr;
        event->setAccepted(taken);
        return;
    }
    if (event->button() == Qt::RightButton) {
        openContextMenu(event);
        return;
    }
    press(event, 1);
}

void CocoaWidgetView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (CocoaWidgetView* drawn = bringOutViewDrawnAt(event->position())) {
        bool const taken = forward(*drawn, *event);
        m_pressForwardedTo = taken ? drawn : nullptr;
        event->setAccepted(taken);
        return;
    }
    if (event->button() == Qt::RightButton) {
        openContextMenu(event);
        return;
    }
    press(event, 2);
}

bool CocoaWidgetView::acceptsFirstMouse() const {
    if (m_alwaysAcceptsFirstMouse)
        return true;
    VeltranoZuAppDelegate const* delegate = VeltranoZuAppDelegate::sharedAppDelegate();
    return delegate == nullptr || !delegate->justBecameActive();
}

void CocoaWidgetView::press(QMouseEvent* event, int clickCount) {
    m_pressTaken = false;
    m_autoscrollRepeat.stop();
    if (event->button() != Qt::LeftButton || m_ignoresMouseEvents || !m_widget) {
        event->ignore();
        return;
    }
    if (!acceptsFirstMouse()) {
        // Taken here, so that no view below acts on it either; its drags and release go nowhere.
        event->accept();
        return;
    }
    m_selectedSubWidget = nullptr;
    bool handled = false;
    EventFailureAlert::run(EventFailureAlert::Gesture::press, "mouseDown", [&] {
        // The topmost sub-widget under the press that takes it; the widget when none does.
        std::vector<CocoaSubWidget*> const under = pressSkipsSubWidgets(event->position())
                                                       ? std::vector<CocoaSubWidget*>()
                                                       : subWidgetsUnderPoint(event->position());
        for (CocoaSubWidget* subWidget : under) {
            // One that refused may have taken another out of the view.
            if (std::find(m_subWidgets.begin(), m_subWidgets.end(), subWidget) == m_subWidgets.end())
                continue;
            MouseEvent subEvent = mouseEvent(relativeTo(subWidget, event->position()), event->modifiers(),
                                             event->timestamp(), clickCount);
            if (subWidget->mouseDown(&subEvent)) {
                m_selectedSubWidget = subWidget;
                handled = true;
                return;
            }
        }
        MouseEvent coreEvent = mouseEvent(*event, clickCount);
        handled = m_widget && m_widget->mouseDown(&coreEvent);
    });
    // Qt's grab stands for the view that receives the gesture: an accepted press brings the drags
    // and the release here; an ignored one goes on to the parent view.
    m_pressTaken = handled;
    event->setAccepted(handled);
}

void CocoaWidgetView::mouseMoveEvent(QMouseEvent* event) {
    m_lastPointerPosition = event->position();
    if (m_pressForwardedTo && event->buttons() != Qt::NoButton) {
        event->setAccepted(forward(*m_pressForwardedTo, *event));
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        applyCursorAt(event->position());
        if (m_widget && m_widget->receivesMouseMoveEvents())
            hover(event);
        return;
    }
    if (!m_pressTaken || m_ignoresMouseEvents || !m_widget) {
        event->ignore();
        return;
    }
    drag(event->position(), event->modifiers(), event->timestamp());
}

void CocoaWidgetView::drag(QPointF const& position, Qt::KeyboardModifiers modifiers, quint64 timestampMs) {
    m_lastDragPosition = position;
    m_lastDragModifiers = modifiers;
    m_lastDragTimestampMs = timestampMs;
    EventFailureAlert::run(EventFailureAlert::Gesture::drag, "mouseDragged", [&] {
        if (m_selectedSubWidget) {
            MouseEvent subEvent =
                mouseEvent(relativeTo(m_selectedSubWidget, position), modifiers, timestampMs, 1);
            m_selectedSubWidget->mouseDragged(&subEvent);
        } else if (m_widget) {
            MouseEvent coreEvent = mouseEvent(position, modifiers, timestampMs, 1);
            m_widget->mouseDragged(&coreEvent);
        }
        autoscroll(position.x());
    });
    // Qt sends nothing while the mouse rests: past an edge the drag is repeated, so the view goes
    // on scrolling.
    if (m_pressTaken && isPastAutoscrollEdge(position.x())) {
        if (!m_autoscrollRepeat.isActive())
            m_autoscrollRepeat.start();
    } else {
        m_autoscrollRepeat.stop();
    }
}

void CocoaWidgetView::repeatDrag() {
    if (!m_pressTaken || !m_widget || !(QApplication::mouseButtons() & Qt::LeftButton)) {
        m_autoscrollRepeat.stop();
        return;
    }
    drag(m_lastDragPosition, m_lastDragModifiers, m_lastDragTimestampMs + autoscrollRepeatMs);
}

void CocoaWidgetView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressForwardedTo) {
        QPointer<CocoaWidgetView> const to = std::exchange(m_pressForwardedTo, nullptr);
        event->setAccepted(forward(*to, *event));
        return;
    }
    if (event->button() != Qt::LeftButton || !m_pressTaken || m_ignoresMouseEvents || !m_widget) {
        event->ignore();
        return;
    }
    m_pressTaken = false;
    m_autoscrollRepeat.stop();
    CocoaSubWidget* const subWidget = m_selectedSubWidget;
    m_selectedSubWidget = nullptr;
    EventFailureAlert::run(EventFailureAlert::Gesture::drag, "mouseUp", [&] {
        if (subWidget) {
            MouseEvent subEvent = mouseEvent(relativeTo(subWidget, event->position()), event->modifiers(),
                                             event->timestamp(), 1);
            subWidget->mouseUp(&subEvent);
        } else {
            MouseEvent coreEvent = mouseEvent(*event, 1);
            m_widget->mouseUp(&coreEvent);
        }
    });
}

bool CocoaWidgetView::isPastAutoscrollEdge(double x) const {
    return m_autoscrollObserver && (m_autoscrollObserver->leftAutoscrollMargin() > x || x > width());
}

// While the mouse is dragged past the left autoscroll margin or the right edge, the observer
// scrolls by how far it went.
void CocoaWidgetView::autoscroll(double x) {
    if (!m_autoscrollObserver)
        return;
    double const margin = m_autoscrollObserver->leftAutoscrollMargin();
    if (margin > x)
        m_autoscrollObserver->autoscrollHorizontally(x - margin);
    else if (x > width())
        m_autoscrollObserver->autoscrollHorizontally(x - width());
}

// --- wheel and hover

void CocoaWidgetView::wheelEvent(QWheelEvent* event) {
    if (!m_widget) {
        event->ignore();
        return;
    }
    MouseWheelEvent coreEvent = mouseWheelEvent(*event);
    bool handled = false;
    EventFailureAlert::run(EventFailureAlert::Gesture::wheel, "scrollWheel",
                           [&] { handled = m_widget->mouseWheel(&coreEvent); });
    event->setAccepted(handled);
}

// The sub-widget under the mouse hears that the mouse came or went and moved, then the widget.
void CocoaWidgetView::hover(QMouseEvent* event) {
    QPointF const position = event->position();
    EventFailureAlert::run(EventFailureAlert::Gesture::hover, "mouseMoved", [&] {
        CocoaSubWidget* const under = subWidgetUnderPoint(position);
        if (under != m_selectedSubWidget) {
            if (CocoaSubWidget* const old = m_selectedSubWidget) {
                m_selectedSubWidget = nullptr;
                MouseEvent exited =
                    mouseEvent(relativeTo(old, position), event->modifiers(), event->timestamp(), 0);
                old->mouseExited(&exited);
            }
            m_selectedSubWidget = under;
            if (under) {
                MouseEvent entered =
                    mouseEvent(relativeTo(under, position), event->modifiers(), event->timestamp(), 0);
                under->mouseEntered(&entered);
            }
        }
        // The handlers above may have removed it.
        if (m_selectedSubWidget) {
            MouseEvent moved = mouseEvent(relativeTo(m_selectedSubWidget, position), event->modifiers(),
                                          event->timestamp(), 0);
            m_selectedSubWidget->mouseMoved(&moved);
        }
        if (m_widget) {
            MouseEvent coreEvent = mouseEvent(*event, 0);
            m_widget->mouseMoved(&coreEvent);
        }
    });
}

void CocoaWidgetView::enterEvent(QEnterEvent* event) {
    m_lastPointerPosition = event->position();
    applyCursorAt(event->position());
    if (!m_widget || !m_widget->receivesMouseMoveEvents())
        return;
    MouseEvent coreEvent = mouseEvent(event->position(), event->modifiers(), event->timestamp(), 0);
    EventFailureAlert::run(EventFailureAlert::Gesture::hover, "mouseEntered",
                           [&] { m_widget->mouseEntered(&coreEvent); });
}

void CocoaWidgetView::leaveEvent(QEvent*) {
    if (!m_widget || !m_widget->receivesMouseMoveEvents())
        return;
    // The exit is told at the pointer's last place in the view: the widgets hear only that it went,
    // and asking the X server where it is now waits for whatever the server has before it (after a
    // window's first exposure, the whole window's picture).
    MouseEvent coreEvent = mouseEvent(m_lastPointerPosition, QApplication::keyboardModifiers(), 0, 0);
    EventFailureAlert::run(EventFailureAlert::Gesture::hover, "mouseExited",
                           [&] { m_widget->mouseExited(&coreEvent); });
}

// --- context menu

void CocoaWidgetView::openContextMenu(QMouseEvent* event) {
    // No menu while a dialog holds the window; a view without menu leaves the press to its parent.
    if (QApplication::activeModalWidget()) {
        event->accept();
        return;
    }
    if (!m_widget) {
        event->ignore();
        return;
    }
    // The topmost sub-widget under the press has the menu there, if it has one.
    ContextualMenuHandler* handler = m_menuHandler;
    QPointF position = event->position();
    if (CocoaSubWidget* subWidget = subWidgetUnderPoint(position)) {
        handler = subWidget->menuHandler();
        position = relativeTo(subWidget, position);
    }
    if (!handler || handler->isEmpty()) {
        event->ignore();
        return;
    }
    handler->popUp(position, event->globalPosition().toPoint(), event->timestamp());
    event->accept();
}

// --- frame and cursors

void CocoaWidgetView::setFrame(QRect const& frame) {
    setGeometry(frame);
    updateParking();
    reportFrameSize();
}

// --- children near what the view shows

void CocoaWidgetView::keepOnlyChildrenNearViewShown() {
    if (!m_nearChildren)
        m_nearChildren = std::make_unique<NearViewChildren>(*this);
}

namespace {

// A view without area shows nothing wherever it stands: until it has one (a clip widget is made
// empty and placed after) it waits with the far ones.
bool standsFarIn(NearViewChildren const* near, QRect const& frame) {
    return near && (frame.isEmpty() || near->isFar(frame));
}

bool standsFarInParent(CocoaWidgetView const& view) {
    CocoaWidgetView const* lane = NearViewChildren::laneOf(view.parentWidget());
    NearViewChildren const* near = lane ? lane->nearChildren() : nullptr;
    return near && (view.isDrawnByLane() || standsFarIn(near, view.geometry()));
}

} // namespace

bool CocoaWidgetView::holdsInput() const {
    QWidget const* focus = QApplication::focusWidget();
    return m_pressTaken || (focus && isAncestorOf(focus)) ||
           (underMouse() && QApplication::mouseButtons() != Qt::NoButton);
}

void CocoaWidgetView::showIn(QWidget* parent) {
    QRect const frame = geometry();
    auto* lane = dynamic_cast<CocoaWidgetView*>(parent);
    NearViewChildren* near = lane ? lane->nearChildren() : nullptr;
    if (m_parkable && standsFarIn(near, frame)) {
        m_reparenting = true;
        setParent(near->parkedViews());
        m_reparenting = false;
        setGeometry(frame);
        m_parked = true;
        hideFromQt();
        return;
    }
    setParent(parent);
    setGeometry(frame);
    show();
}

void CocoaWidgetView::updateParking() {
    if (isWindow())
        return;
    if (m_hiddenWhileEmpty)
        holdWhileEmpty();
    if (!m_parkable)
        return;
    if (CocoaWidgetView* lane = NearViewChildren::laneOf(parentWidget()); lane && lane->nearChildren())
        lane->nearChildren()->childMoved();
    bool const far = standsFarInParent(*this);
    if (m_parked && !far) {
        unpark();
        return;
    }
    // A view that holds the press under way or the keyboard focus stays, as it would without parking.
    if (!m_parked && far && !isHidden() && !holdsInput())
        park();
}

void CocoaWidgetView::setDrawnByLane(bool drawnByLane) {
    if (m_drawnByLane == drawnByLane)
        return;
    m_drawnByLane = drawnByLane;
    if (!isWindow())
        updateParking();
}

void CocoaWidgetView::redraw() {
    redraw(rect());
}

void CocoaWidgetView::redraw(QRect const& rect) {
    if (m_drawnByLane && m_parked) {
        if (CocoaWidgetView* lane = NearViewChildren::laneOf(parentWidget()))
            lane->update(rect.translated(pos()));
        return;
    }
    update(rect);
}

void CocoaWidgetView::holdWhileEmpty() {
    bool const empty = width() <= 0 || height() <= 0;
    if (m_heldEmpty && !empty) {
        m_heldEmpty = false;
        QWidget::setVisible(true);
    } else if (!m_heldEmpty && empty && !isHidden() && !holdsInput()) {
        m_heldEmpty = true;
        hideFromQt();
    }
}

// A view Qt has never put on screen is only marked hidden: Qt's hiding would also ask the shown
// parent to lay itself out again, which for a clip's closed rail and drawer is the most of making
// a clip.
void CocoaWidgetView::hideFromQt() {
    if (testAttribute(Qt::WA_WState_Visible)) {
        QWidget::setVisible(false);
        return;
    }
    setAttribute(Qt::WA_WState_ExplicitShowHide);
    setAttribute(Qt::WA_WState_Hidden);
}

// Shown while far away, a parkable view goes straight to the parked ones; shown without an area, a
// view hidden while empty waits for one.
void CocoaWidgetView::setVisible(bool visible) {
    if (m_reparenting) {
        QWidget::setVisible(visible);
        return;
    }
    if (visible && m_parkable && !isWindow() && standsFarInParent(*this)) {
        if (!m_parked)
            park();
        return;
    }
    // A view its owner hid while it was parked still stands with the parked ones.
    if (visible && (m_parked || standsWithParked())) {
        unpark();
        return;
    }
    m_parked = false;
    m_heldEmpty = visible && m_hiddenWhileEmpty && !isWindow() && (width() <= 0 || height() <= 0);
    if (m_heldEmpty)
        hideFromQt();
    else
        QWidget::setVisible(visible);
}

bool CocoaWidgetView::standsWithParked() const {
    CocoaWidgetView const* lane = m_parkable ? NearViewChildren::laneOf(parentWidget()) : nullptr;
    return lane && lane != parentWidget();
}

void CocoaWidgetView::park() {
    CocoaWidgetView* lane = NearViewChildren::laneOf(parentWidget());
    if (!lane || !lane->nearChildren())
        return;
    m_parked = true;
    QWidget::setVisible(false);
    if (parentWidget() != lane->nearChildren()->parkedViews()) {
        m_reparenting = true;
        setParent(lane->nearChildren()->parkedViews());
        m_reparenting = false;
    }
}

// A view shown again goes among the shown ones of its kind by where it begins: just above the
// highest that begins no further right, beneath whatever else stood over that one. A lane's clips
// are drawn in time order, later over earlier, however late their views are made or shown again.
// A view that begins before the lowest, as those a scroll to the left brings back do, goes beneath
// it; any other is placed by a walk down from the top, which one that begins furthest right, as
// most new ones do, ends at once.
void CocoaWidgetView::unpark() {
    CocoaWidgetView* lane = NearViewChildren::laneOf(parentWidget());
    m_parked = false;
    if (lane && parentWidget() != lane) {
        m_reparenting = true;
        setParent(lane);
        m_reparenting = false;
    }
    placeAmongShownClips();
    QWidget::setVisible(true);
}

void CocoaWidgetView::placeAmongShownClips() {
    QWidget const* parent = parentWidget();
    if (!parent) {
        raise();
        return;
    }
    // Clips that begin within a pixel of each other round to the same column: their widgets' own
    // places tell them apart.
    auto const leftEdge = [](CocoaWidgetView const& view) {
        if (view.m_widgetLeft)
            return *view.m_widgetLeft;
        return view.widget() ? view.widget()->targetGeometry().x() : static_cast<double>(view.x());
    };
    auto const shownSibling = [this](QObject* sibling) -> QWidget* {
        if (sibling == this || !sibling->isWidgetType() || static_cast<QWidget*>(sibling)->isHidden())
            return nullptr;
        return static_cast<QWidget*>(sibling);
    };
    auto const shownClip = [&shownSibling](QObject* sibling) -> CocoaWidgetView* {
        auto* view = dynamic_cast<CocoaWidgetView*>(shownSibling(sibling));
        return view && view->m_parkable ? view : nullptr;
    };
    double const left = leftEdge(*this);
    QObjectList const& siblings = parent->children();
    for (QObject* sibling : siblings) {
        if (CocoaWidgetView* lowest = shownClip(sibling)) {
            if (left < leftEdge(*lowest)) {
                stackUnder(lowest);
                return;
            }
            break;
        }
    }
    QWidget* above = nullptr;
    for (auto sibling = siblings.rbegin(); sibling != siblings.rend(); ++sibling) {
        if (CocoaWidgetView* view = shownClip(*sibling); view && leftEdge(*view) <= left) {
            if (above)
                stackUnder(above);
            else
                raise();
            return;
        }
        if (QWidget* const shown = shownSibling(*sibling))
            above = shown;
    }
    raise();
}

// A view taken into another parent is hidden, as Qt hides a shown one, and shows again when it is
// shown there.
void CocoaWidgetView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange && (m_parked || m_heldEmpty) && !m_reparenting) {
        m_parked = false;
        m_heldEmpty = false;
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }
    QWidget::changeEvent(event);
}

void CocoaWidgetView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reportFrameSize();
}

// The widget hears the size the view had before the change, as its resize handlers expect; the
// cursor rectangles go, since the widget sets them again when it lays itself out.
void CocoaWidgetView::reportFrameSize() {
    Size const size = sizeOf(*this);
    if (size == m_oldSize)
        return;
    m_cursorRects.clear();
    Size const oldSize = m_oldSize;
    m_oldSize = size;
    autoresizeChildren(oldSize, size);
    if (m_widget)
        EventFailureAlert::run(EventFailureAlert::Gesture::resize, "widgetResize",
                               [&] { m_widget->widgetResizeEvent(oldSize); });
    updateMouseTracking();
}

namespace {

// One axis of a child's frame in its parent: the leading margin, the length and the trailing
// margin. A change of the parent's length is shared out between the parts the child lets grow, in
// proportion to their present sizes (evenly when they are all empty); with none of them flexible
// the trailing margin takes it, so the child stays where it is.
struct AxisSpan {
    double leading;
    double length;
    double trailing;
};

AxisSpan shareChange(AxisSpan span, double change, bool leading, bool length, bool trailing) {
    double const flexibleTotal =
        (leading ? span.leading : 0.0) + (length ? span.length : 0.0) + (trailing ? span.trailing : 0.0);
    int const flexibleCount = int(leading) + int(length) + int(trailing);
    if (flexibleCount == 0)
        return span;
    auto share = [&](double size) {
        return flexibleTotal > 0.0 ? change * size / flexibleTotal : change / flexibleCount;
    };
    if (leading)
        span.leading += share(span.leading);
    if (length)
        span.length += share(span.length);
    span.length = std::max(0.0, span.length);
    return span;
}

} // namespace

// Children that asked for it take their share of the change first, as the other platform resizes
// subviews before it reports the frame change. The views are flipped, so the minimum-y margin is
// the one above the child.
void CocoaWidgetView::autoresizeChildren(Size const& oldSize, Size const& newSize) {
    double const dw = newSize.width() - oldSize.width();
    double const dh = newSize.height() - oldSize.height();
    for (QObject* object : NearViewChildren::childrenOf(*this)) {
        auto* child = dynamic_cast<CocoaWidgetView*>(object);
        if (!child || child->m_autoresizingMask == 0)
            continue;
        QRect const frame = child->geometry();
        int const mask = child->m_autoresizingMask;
        AxisSpan const across = shareChange(
            {double(frame.x()), double(frame.width()), oldSize.width() - frame.x() - frame.width()}, dw,
            mask & CocoaWidget::MinXMargin, mask & CocoaWidget::WidthSizable, mask & CocoaWidget::MaxXMargin);
        AxisSpan const down = shareChange(
            {double(frame.y()), double(frame.height()), oldSize.height() - frame.y() - frame.height()}, dh,
            mask & CocoaWidget::MinYMargin, mask & CocoaWidget::HeightSizable,
            mask & CocoaWidget::MaxYMargin);
        // Edges are rounded, not lengths, so a child that filled its parent still fills it.
        int const left = int(std::lround(across.leading));
        int const top = int(std::lround(down.leading));
        child->setFrame(QRect(left, top, int(std::lround(across.leading + across.length)) - left,
                              int(std::lround(down.leading + down.length)) - top));
    }
}

void CocoaWidgetView::updateMouseTracking() {
    bool const wantsMoves = m_widget && m_widget->receivesMouseMoveEvents();
    setMouseTracking(wantsMoves || !m_cursorRects.empty() || m_viewCursor.has_value() ||
                     !m_subWidgets.empty());
}

void CocoaWidgetView::setViewCursor(QCursor const* cursor) {
    m_viewCursor = cursor ? std::optional<QCursor>(*cursor) : std::nullopt;
    updateMouseTracking();
}

void CocoaWidgetView::setCursorInRect(QCursor const* cursor, QRectF const& rect) {
    m_cursorRects.push_back({cursor ? std::optional<QCursor>(*cursor) : std::nullopt, rect});
    updateMouseTracking();
}

void CocoaWidgetView::clearCursorRects() {
    m_cursorRects.clear();
    updateMouseTracking();
    resetCursorRects();
}

void CocoaWidgetView::resetCursorRects() {
    if (underMouse())
        applyCursorAt(mapFromGlobal(QCursor::pos()));
}

void CocoaWidgetView::applyCursorAt(QPointF const& position) {
    for (auto it = m_subWidgets.rbegin(); it != m_subWidgets.rend(); ++it) {
        CocoaSubWidget const* subWidget = *it;
        if (subWidget->isHidden())
            continue;
        Rect const geometry = subWidget->geometry();
        for (int index = subWidget->numCursorRects() - 1; index >= 0; --index) {
            auto const [rect, cursor] = subWidget->cursorRectAtIndex(index);
            QCursor const* qtCursor = CocoaCursor::qtCursor(cursor);
            if (!qtCursor)
                continue;
            Rect moved = rect;
            moved.moveTo(rect.x() + geometry.x(), rect.y() + geometry.y());
            if (toQt(moved).contains(position)) {
                setCursor(*qtCursor);
                return;
            }
        }
    }
    for (auto rect = m_cursorRects.rbegin(); rect != m_cursorRects.rend(); ++rect) {
        if (rect->rect.contains(position) && rect->cursor) {
            setCursor(*rect->cursor);
            return;
        }
    }
    if (m_viewCursor)
        setCursor(*m_viewCursor);
    else
        unsetCursor();
}

// --- drag and drop

void CocoaWidgetView::dragEnterEvent(QDragEnterEvent* event) {
    bool const registered = event->mimeData() && std::any_of(m_draggedTypes.begin(), m_draggedTypes.end(),
                                                             [&](QString const& type) {
                                                                 return event->mimeData()->hasFormat(type);
                                                             });
    CocoaWidgetViewDragHandler* handler = registered ? dragHandler() : nullptr;
    if (!handler) {
        event->ignore();
        return;
    }
    handler->dragEnterEvent(event);
}

void CocoaWidgetView::dragMoveEvent(QDragMoveEvent* event) {
    if (CocoaWidgetViewDragHandler* handler = dragHandler())
        handler->dragMoveEvent(event);
    else
        event->ignore();
}

void CocoaWidgetView::dragLeaveEvent(QDragLeaveEvent* event) {
    if (CocoaWidgetViewDragHandler* handler = dragHandler())
        handler->dragLeaveEvent(event);
}

void CocoaWidgetView::dropEvent(QDropEvent* event) {
    if (CocoaWidgetViewDragHandler* handler = dragHandler())
        handler->dropEvent(event);
    else
        event->ignore();
}

} // namespace VtEditor
