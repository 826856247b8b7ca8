/*
 * Maps each canvas event to the state that takes the next one: a handler returns this to stay, or
 * a newly created state to hand over. The only data it holds is the shared info, which it passes
 * on, so no gesture can be left half done here. Presses and Space lead out of the state; the other
 * events change nothing.
 */
#include "editor/core/preview/states/NoSelectionState.h"

#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/MultiSelectState.h"
#include "editor/core/preview/states/PanState.h"
#include "editor/core/preview/states/TranslateState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"

namespace VtEditor {

NoSelectionState* NoSelectionState::create(std::shared_ptr<PreviewControllerStateInfo> info) {
    return new NoSelectionState(std::move(info));
}

NoSelectionState::NoSelectionState(std::shared_ptr<PreviewControllerStateInfo> info)
    : m_info(std::move(info)) {}

// Whatever the click count: a clip under the pointer is selected and moved.
PreviewControllerState* NoSelectionState::mousePressEvent(MouseEvent* event) {
    auto const hit = CanvasStateUtil::topMostPreviewMediaAt(*m_info, event->pos());
    // The same press goes on to the rubber band, so that it starts from this event and not from
    // the first drag.
    if (!hit)
        return MultiSelectState::create(m_info, event);
    // Selecting must come first: the translate state is given no clip, only the info and the
    // press.
    m_info->selectedObjects()->selectMedia(hit->media());
    return TranslateState::create(m_info, event);
}

PreviewControllerState* NoSelectionState::mouseDragEvent(MouseEvent*) {
    return this;
}

PreviewControllerState* NoSelectionState::mouseReleaseEvent(MouseEvent*) {
    return this;
}

PreviewControllerState* NoSelectionState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

PreviewControllerState* NoSelectionState::modifierFlagsChanged(long) {
    return this;
}

PreviewControllerState* NoSelectionState::keyEvent(KeyEvent* event, bool* handled) {
    *handled = false;
    // A null shared value counts as panning off, and Space is then reported as not handled.
    auto const panning = m_info->isCanvasPanningEnabled();
    if (event->isSpaceKey() && panning && panning->value) {
        *handled = true;
        return PanState::create(m_info);
    }
    return this;
}

std::string NoSelectionState::name() const {
    return "NoSelectionState";
}

std::shared_ptr<Snapper> NoSelectionState::snapper() const {
    return nullptr;
}

} // namespace VtEditor
