// Resizing the canvas (the timeline's width and height) by dragging one of eight handles around it
// while the window's canvas-resize mode is on. The canvas stays centred: the dragged side follows
// the pointer and the opposite side moves the other way. The aspect ratio is kept when Shift and the
// widget's preference differ. A whole drag is one undo step. Installed and replaced by the
// controller as the mode turns on and off; main thread.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/preview/PreviewControllerState.h"

#include <functional>
#include <memory>

namespace VtEditor {

class PreviewControllerStateInfo;
class CanvasResizeState : public PreviewControllerState {
public:
    using AspectRatioSetting = std::function<bool()>;

    static CanvasResizeState* create(std::shared_ptr<PreviewControllerStateInfo> info,
                                     AspectRatioSetting preserveAspectRatio);

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    // Re-applies the size at once with the new Shift, until the release.
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

private:
    CanvasResizeState(std::shared_ptr<PreviewControllerStateInfo> info,
                      AspectRatioSetting preserveAspectRatio);

    std::shared_ptr<PreviewControllerStateInfo> m_info;
    // The pressed handle as a direction from the centre, y upward; (0, 0) for none.
    int m_dx = 0;
    int m_dy = 0;
    Point m_pressPoint;
    Point m_lastPoint;
    float m_startWidth = 0;
    float m_startHeight = 0;
    bool m_released = false;
    AspectRatioSetting m_preserveAspectRatio;
};

} // namespace VtEditor
