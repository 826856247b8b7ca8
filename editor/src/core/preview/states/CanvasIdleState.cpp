/*
 * Reports each key as not handled and stays current; the caller may pass null for the flag.
 */
#include "editor/core/preview/states/CanvasIdleState.h"

namespace VtEditor {

CanvasIdleState* CanvasIdleState::create(std::shared_ptr<PreviewControllerStateInfo> info) {
    return new CanvasIdleState(std::move(info));
}

PreviewControllerState* CanvasIdleState::keyEvent(KeyEvent*, bool* handled) {
    if (handled)
        *handled = false;
    return this;
}

} // namespace VtEditor
