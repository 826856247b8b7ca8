// The rubber band: from a press on empty canvas, every drag step shows the band from the press to
// the pointer and makes the selection exactly the clips under the playhead whose window quads meet
// it; the release hands over to the selection state that fits. Made by the selection states; main
// thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"

#include <memory>

namespace VtEditor {

class PreviewControllerStateInfo;
class MultiSelectState : public PreviewControllerState {
public:
    static MultiSelectState* create(std::shared_ptr<PreviewControllerStateInfo> info,
                                    MouseEvent const* event);
    ~MultiSelectState() override;

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

    struct MultiSelectStateImpl;

private:
    MultiSelectState(std::shared_ptr<PreviewControllerStateInfo> info, MouseEvent const* event);

    std::unique_ptr<MultiSelectStateImpl> m_impl;
};

} // namespace VtEditor
