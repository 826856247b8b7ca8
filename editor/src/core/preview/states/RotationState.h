// Turning the selected clips about their z axis by dragging the rotation handle of one of them (the
// pivot): each step adds the angle the pointer turned about the pivot's anchor since the last step,
// and every clip receives the same change relative to its own rotation at the press, however far the
// pointer travels. With snapping on (inverted while Command is held) the handle is laid onto the
// horizontal or vertical through the pivot's origin. The whole drag is one undo step. Made by the
// selected state for a press on the rotation handle; ends on release. Main thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"

#include <memory>

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

class PreviewControllerStateInfo;

class RotationState : public PreviewControllerState {
public:
    // std::runtime_error "initializing rotation state-no selected object" when nothing is selected.
    static RotationState* create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                 MouseEvent const* press,
                                 std::shared_ptr<VtMediaLib::VisualMedia const> const& pivot);
    ~RotationState() override;

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

    struct RotationStateImpl;

private:
    explicit RotationState(std::unique_ptr<RotationStateImpl> impl);

    std::unique_ptr<RotationStateImpl> m_impl;
};

} // namespace VtEditor
