/*
 * Moves the view by the pointer's travel since the drag began and ties the cursor to the state's
 * lifetime: create sets the open hand, the destructor the arrow. startAt records the point and
 * offsets that each later drag is measured from. A release ends only the drag, so several can
 * follow one another until a key event finds panning off.
 */
#include "editor/core/preview/states/PanState.h"

#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/states/NoSelectionState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/SharedValue.h"

namespace VtEditor {

PanState* PanState::create(std::shared_ptr<PreviewControllerStateInfo> info) {
    auto* const state = new PanState(std::move(info));
    state->setCursor("OpenHand");
    return state;
}

PanState::PanState(std::shared_ptr<PreviewControllerStateInfo> info) : m_info(std::move(info)) {}

PanState::~PanState() {
    // The body runs before the members are destroyed, so m_info can still be used here.
    setCursor("Arrow");
}

void PanState::setCursor(char const* name) {
    PreviewWidget* const widget = m_info->previewWidget();
    AbstractEditorObjectFactory* const objects = m_info->objectFactory();
    AbstractWidgetFactory* const widgets = objects ? objects->widgetFactory() : nullptr;
    // Without a widget or a widget factory the cursor stays as it was; panning itself does not
    // depend on it.
    if (!widget || !widgets)
        return;
    widget->setCursorRect(widgets->cursorWithName(name), Rect(0, 0, widget->width(), widget->height()));
}

void PanState::startAt(VtMediaLib::Point const& point) {
    m_started = true;
    m_startPoint = point;
    m_startOffsetX = m_info->offsetX();
    m_startOffsetY = m_info->offsetY();
}

PreviewControllerState* PanState::mousePressEvent(MouseEvent* event) {
    startAt(event->pos());
    return this;
}

// A drag without a press starts where it is, so the view does not jump.
PreviewControllerState* PanState::mouseDragEvent(MouseEvent* event) {
    VtMediaLib::Point const point = event->pos();
    if (!m_started)
        startAt(point);
    double const scale = m_info->scale();
    // Dividing by the scale turns window pixels into offset units. With a start offset of 10, a
    // press at 100 and a scale of 2, a pointer at 140 gives 10 + 40 / 2 = 30, and one at 150 then
    // gives 35.
    m_info->setOffsetX(m_startOffsetX + (point.x() - m_startPoint.x()) / scale);
    m_info->setOffsetY(m_startOffsetY + (point.y() - m_startPoint.y()) / scale);
    return this;
}

PreviewControllerState* PanState::mouseReleaseEvent(MouseEvent*) {
    // The offsets reached stay; the next drag records a new start, with or without a press.
    m_started = false;
    return this;
}

PreviewControllerState* PanState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

PreviewControllerState* PanState::modifierFlagsChanged(long) {
    return this;
}

PreviewControllerState* PanState::keyEvent(KeyEvent* event, bool* handled) {
    *handled = true;
    // Which key it was plays no part: while panning is on, every key is swallowed and the state
    // stays.
    auto const panning = m_info->isCanvasPanningEnabled();
    if (panning && panning->value)
        return this;
    if (m_info->selectedObjects()->numSelectedObjects() > 0)
        return SelectedState::create(m_info, event->modifiers());
    return NoSelectionState::create(m_info);
}

std::string PanState::name() const {
    return "PanState";
}

std::shared_ptr<Snapper> PanState::snapper() const {
    return nullptr;
}

} // namespace VtEditor
