/*
 * Holds what is being dragged: an optional widget, its project and a geometry in global
 * coordinates. Moves and resizes change only the stored geometry, and updateWidget then applies it
 * to the widget, converted to the parent's coordinates. The controller therefore calls
 * updateWidgetLocation first, lets the destination adjust the result, and calls updateWidget last.
 */
#include "editor/core/dragndrop/DragObject.h"

#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/DragDestination.h"
#include "editor/core/widgets/Widget.h"

#include <cmath>

namespace VtEditor {

DragObject::DragObject(DragController* controller, Widget* widget, ProjectPtr project,
                       Point const& locationRelativeToMouse, bool ownsWidget)
    : m_geometry(widget ? widget->globalRect() : Rect(0, 0, 0, 0)), m_widget(widget),
      m_project(std::move(project)), m_locationRelativeToMouse(locationRelativeToMouse),
      m_ownsWidget(ownsWidget) {
    // Making the object already prepares the destinations, before startDrag is called. The derived
    // part does not exist yet at this point.
    if (controller)
        controller->initializeDrag();
}

DragObject::~DragObject() {
    if (m_ownsWidget && m_widget)
        Widget::deleteWidget(m_widget);
}

bool DragObject::dragExited(DragDestination* destination, DragSource* source) {
    return destination->dragExited(this, source);
}

bool DragObject::isUnsized() const {
    // One zero side is enough; an object made without a widget starts out this way.
    return m_geometry.width() == 0 || m_geometry.height() == 0;
}

bool DragObject::updateWidgetLocation(Point const& mouse) {
    // The size comes from the widget when there is one, so a size set only in the stored geometry
    // is replaced. With the mouse at (300, 200) and an offset of (50, 10), the top left becomes
    // (250, 190).
    Rect const size = m_widget ? m_widget->geometry() : m_geometry;
    m_geometry = Rect(mouse.x() - m_locationRelativeToMouse.x(), mouse.y() - m_locationRelativeToMouse.y(),
                      size.width(), size.height());
    return true;
}

// Needs a widget, which the callers check. Without a parent the global position is used unchanged.
Rect DragObject::inParent(Rect const& rect) const {
    Rect local = rect;
    if (Widget* parent = m_widget->parent())
        local.moveTo(parent->mapFromGlobal(rect.topLeft()));
    return local;
}

bool DragObject::updateWidget() {
    if (!m_widget)
        return false;
    m_widget->setGeometry(inParent(m_geometry));
    return true;
}

void DragObject::animateSetWidgetGeometry(Rect const& rect) {
    if (m_widget)
        m_widget->setGeometryWithAnimation(inParent(rect), nullptr);
}

void DragObject::hideWidget() {
    if (m_widget)
        m_widget->hide();
}

void DragObject::showWidget() {
    if (m_widget)
        m_widget->show();
}

void DragObject::disableWidgetUpdates() {
    setWidgetUpdatesEnabled(false);
}

void DragObject::enableWidgetUpdates() {
    setWidgetUpdatesEnabled(true);
}

void DragObject::setWidgetUpdatesEnabled(bool enabled) {
    if (m_widget)
        m_widget->setUpdatesEnabled(enabled);
}

Widget* DragObject::widget() {
    return m_widget;
}

Rect DragObject::widgetGeometry() {
    return m_geometry;
}

void DragObject::setWidgetGeometry(Rect const& rect) {
    m_geometry = rect;
}

void DragObject::moveWidgetGeometry(int x, int y) {
    m_geometry.moveTo(x, y);
}

void DragObject::setHeightWidgetGeometry(int height) {
    m_geometry.setHeight(height);
}

void DragObject::setWidthWidgetGeometry(int width) {
    m_geometry.setWidth(width);
    // Keeps the object centred on the mouse horizontally from the next move on: a width of 121
    // gives an offset of 60, by integer division.
    m_locationRelativeToMouse.setX(width / 2);
}

int DragObject::yLocationRelativeToMouse() {
    // Cuts toward zero, so 7.9 gives 7 and -7.9 gives -7.
    return static_cast<int>(std::trunc(m_locationRelativeToMouse.y()));
}

void DragObject::setYLocationRelativeToMouse(double y) {
    m_locationRelativeToMouse.setY(y);
}

Point DragObject::locationRelativeToMouse() {
    return m_locationRelativeToMouse;
}

void DragObject::setLocationRelativeToMouse(Point const& location) {
    m_locationRelativeToMouse = location;
}

Point DragObject::widgetCenterPoint() const {
    return Point(m_geometry.left() + m_geometry.width() * 0.5, m_geometry.top() + m_geometry.height() * 0.5);
}

} // namespace VtEditor
