// The canvas state that takes no part in editing: every event leaves it current and no key is taken,
// so the wheel zooms and the canvas can be fitted and recentred. The canvas controller starts in it
// and returns to it while the selection and editing states are not there to take over.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"

#include <memory>

namespace VtEditor {

class PreviewControllerStateInfo;

class CanvasIdleState : public PreviewControllerState {
public:
    // Owned by the caller.
    static CanvasIdleState* create(std::shared_ptr<PreviewControllerStateInfo> info);

    PreviewControllerState* mousePressEvent(MouseEvent*) override { return this; }
    PreviewControllerState* mouseDragEvent(MouseEvent*) override { return this; }
    PreviewControllerState* mouseReleaseEvent(MouseEvent*) override { return this; }
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent*) override { return this; }
    PreviewControllerState* modifierFlagsChanged(long) override { return this; }
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override { return "CanvasIdleState"; }
    std::shared_ptr<PreviewControllerStateInfo> const& info() const { return m_info; }

private:
    explicit CanvasIdleState(std::shared_ptr<PreviewControllerStateInfo> info) : m_info(std::move(info)) {}
    std::shared_ptr<PreviewControllerStateInfo> m_info;
};

} // namespace VtEditor
