// Scaling the selected clips with Control held on a border handle of one of them: the factors are
// measured about the grabbed clip's anchor point, and only the scale of each clip changes, its
// translation staying. The aspect stays unless Shift frees it; the handle snaps as a stretched one;
// releasing Control, Option or crop mode in mid-drag swap to the stretch or crop state. Every step
// starts again from the scales at the press; the whole drag is one undo step. Made by the selection
// and text edit states and by the other resize states; ends on release. Main thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewUtil.h"

#include <memory>

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

class PreviewControllerStateInfo;

class ScaleState : public PreviewControllerState {
public:
    // std::runtime_error "initializing scale state-no selected object" when nothing is selected,
    // and "hitplacement not found for ctrlPoint" when the press is not on that handle of the clip.
    static ScaleState* create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                              MouseEvent const* press,
                              std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                              PreviewUtil::PreviewEditPlacement placement);
    ~ScaleState() override;

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

    struct ScaleStateImpl;

private:
    explicit ScaleState(std::unique_ptr<ScaleStateImpl> impl);

    std::unique_ptr<ScaleStateImpl> m_impl;
};

} // namespace VtEditor
