#include "editor/core/widgets/Widget.h"

#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/WidgetObserver.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace VtEditor {

namespace {

// Every address that ever held a widget: 1 while the widget is live and not given up, 0 after.
// Entries are never erased, so a stale pointer is recognised; a new widget at the same address
// marks it live again. Never destroyed: widgets may outlive static destruction at exit.
std::map<Widget const*, int>& allocatedWidgets() {
    static auto* widgets = new std::map<Widget const*, int>();
    return *widgets;
}

template <typename T> void eraseFirst(std::vector<T*>& list, T* entry) {
    auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end())
        list.erase(found);
}

} // namespace

Widget::Widget() {
    allocatedWidgets()[this] = 1;
}

Widget::~Widget() {
    if (m_useCount > 0)
        VtLog::warn("Deleting widget with non-zero use count.  Use release instead of delete.");
    notifyObserversOfDeletion();
    if (m_parent)
        m_parent->removeChild(this);
    m_parent = nullptr;
    giveUpChildren();
    // A widget freed through its last release was never given up: it is not live any more either.
    allocatedWidgets()[this] = 0;
}

void Widget::notifyObserversOfDeletion() {
    // An observer may remove itself, or others, while it hears of the deletion: only those still
    // registered are told.
    std::vector<WidgetObserver*> const observers = m_observers;
    for (WidgetObserver* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->widgetDeleted(this);
    }
}

void Widget::giveUpChildren() {
    std::vector<Widget*> const children = std::move(m_children);
    m_children.clear();
    for (Widget* child : children) {
        // A child that someone retained outlives this widget: it must not keep pointing here.
        child->m_parent = nullptr;
        // A child its owner gave up already and someone still retains is not given up twice:
        // that would throw out of this destructor.
        if (isLiveWidget(child))
            deleteWidget(child);
    }
}

Rect Widget::globalRect() const {
    Rect global = rect();
    global.moveTo(mapToGlobal(upperLeftCorner()));
    return global;
}

Point Widget::upperLeftCorner() const {
    return Point(0.0, 0.0);
}

Widget* Widget::parent() const {
    return m_parent;
}

bool Widget::contains(Point const& point) const {
    return globalRect().contains(mapToGlobal(point));
}

std::vector<Widget*> Widget::findChildren() const {
    return m_children;
}

bool Widget::mouseDown(MouseEvent*) {
    return false;
}
bool Widget::rightMouseDown(MouseEvent*) {
    return false;
}
void Widget::mouseDragged(MouseEvent*) {}
void Widget::mouseUp(MouseEvent*) {}
void Widget::mouseMoved(MouseEvent*) {}
void Widget::mouseEntered(MouseEvent*) {}
void Widget::mouseExited(MouseEvent*) {}
bool Widget::mouseWheel(MouseWheelEvent*) {
    return false;
}

void Widget::widgetResizeEvent(Size const& newSize) {
    // By index: a handler may add or remove handlers while it runs.
    for (std::size_t i = 0; i < m_resizeHandlers.size(); ++i)
        m_resizeHandlers[i]->resizeEvent(this, newSize);
}

bool Widget::receivesMouseMoveEvents() const {
    return m_receivesMouseMoveEvents;
}

void Widget::setReceivesMouseMoveEvents(bool receives) {
    m_receivesMouseMoveEvents = receives;
}

std::string Widget::widgetType() {
    assertIsNotDeleted();
    throw std::runtime_error("widgetType not implemented for this wiget!");
}

Rect Widget::visibleRect() const {
    Rect const unclipped = geometry();
    Widget const* up = parent();
    if (!up)
        return Rect(0.0, 0.0, unclipped.width(), unclipped.height());
    Rect const visible = up->visibleRect();
    if (visible.left() > unclipped.right() || unclipped.left() > visible.right())
        return Rect(0.0, 0.0, 0.0, 0.0);
    Rect clipped = unclipped;
    if (clipped.left() < visible.left())
        clipped.setX(visible.left());
    if (visible.right() < clipped.right())
        clipped.setWidth(visible.right() - clipped.left());
    clipped.moveTo(clipped.x() - unclipped.x(), clipped.y() - unclipped.y());
    return clipped;
}

void Widget::updateMenuBeforeOpening(MouseEvent*) {}

bool Widget::fileDragEntered(std::vector<std::string> const&, Point const&) {
    return false;
}
void Widget::fileDragExited(Point const&) {}
bool Widget::fileDragUpdated(Point const&) {
    return false;
}
bool Widget::fileDragDropped(Point const&) {
    return false;
}

void Widget::addObserver(WidgetObserver* observer) {
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Widget::removeObserver(WidgetObserver* observer) {
    eraseFirst(m_observers, observer);
}

void Widget::setWidgetParent(Widget* parent) {
    m_parent = parent;
    if (parent)
        parent->addChild(this);
}

Widget* Widget::retain() {
    ++m_useCount;
    return this;
}

void Widget::release() {
    if (--m_useCount <= 0)
        delete this; // The use count owns the widget: its last holder frees it.
}

void Widget::deleteWidget(Widget* widget) {
    if (!widget)
        return;
    auto& widgets = allocatedWidgets();
    auto const found = widgets.find(widget);
    if (found == widgets.end() || found->second == 0) {
        VtLog::error("error deleting ", static_cast<void const*>(widget));
        throw std::runtime_error("Deleting widget that has already been deleted");
    }
    // Marked first, so that nothing the destruction sets off can give the widget up a second time.
    found->second = 0;
    widget->release();
}

bool Widget::isLiveWidget(Widget const* widget) {
    auto const& widgets = allocatedWidgets();
    auto const found = widgets.find(widget);
    return found != widgets.end() && found->second != 0;
}

void Widget::addChild(Widget* child) {
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
    child->m_parent = this;
}

void Widget::removeChild(Widget* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

void Widget::stackUnder(Widget& sibling) {
    Widget* const up = m_parent;
    if (!up || sibling.m_parent != up || &sibling == this)
        return;
    std::vector<Widget*>& children = up->m_children;
    children.erase(std::remove(children.begin(), children.end(), this), children.end());
    children.insert(std::find(children.begin(), children.end(), &sibling), this);
}

Widget* Widget::parentWindow() {
    Widget* root = this;
    while (Widget* up = root->parent())
        root = up;
    return root;
}

Widget* Widget::descendantWidgetAtPoint(Point const& point, Widget const* excluded) const {
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child) {
        if (*child == excluded)
            continue;
        // `contains` takes the widget's own coordinates: the point is mapped into the child first.
        Point const inChild = (*child)->mapFromParent(point);
        if (!(*child)->contains(inChild))
            continue;
        if (Widget* found = (*child)->descendantWidgetAtPoint(inChild, excluded))
            return found;
        return (*child)->acceptsForwardedMouseEvents() ? *child : nullptr;
    }
    return nullptr;
}

void Widget::addResizeEventHandler(ResizeEventHandler* handler) {
    m_resizeHandlers.push_back(handler);
    setImpResizeEventHandler(handler);
}

void Widget::removeResizeEventHandler(ResizeEventHandler* handler) {
    eraseFirst(m_resizeHandlers, handler);
}

} // namespace VtEditor
