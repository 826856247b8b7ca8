// The resting state of the canvas while nothing is selected: a press on a clip selects it and starts
// moving it, a press on empty canvas starts a rubber band, Space with panning on starts panning.
// Made by the controller and by the states that end with an empty selection; main thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"

#include <memory>

namespace VtEditor {

class PreviewControllerStateInfo;
class NoSelectionState : public PreviewControllerState {
public:
    static NoSelectionState* create(std::shared_ptr<PreviewControllerStateInfo> info);

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

private:
    explicit NoSelectionState(std::shared_ptr<PreviewControllerStateInfo> info);

    std::shared_ptr<PreviewControllerStateInfo> m_info;
};

} // namespace VtEditor
