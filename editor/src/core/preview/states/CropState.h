// Cropping the selected clips by dragging a border handle in crop mode (crop mode and Option differ):
// the sides the handle lies on move by the pointer's movement in the grabbed clip's own units, every
// selected clip other than a callout by the same amount, no crop below 0 and at least 5 units of each
// clip left visible across each axis. The handle snaps as a stretched one; Control, Option or crop
// mode in mid-drag swap to the stretch or scale state. A crop whose grabbed clip is a callout (reached
// through such a swap) crops nothing. The whole drag is one undo step. Made by the selection and text
// edit states and by the other resize states; ends on release. Main thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewUtil.h"

#include <memory>

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

class PreviewControllerStateInfo;

class CropState : public PreviewControllerState {
public:
    // std::runtime_error "creating crop state without selected object" when nothing is selected. The
    // press need not lie on the handle.
    static CropState* create(std::shared_ptr<PreviewControllerStateInfo> const& info, MouseEvent const* press,
                             std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                             PreviewUtil::PreviewEditPlacement placement);
    ~CropState() override;

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

    struct CropStateImpl;

private:
    explicit CropState(std::unique_ptr<CropStateImpl> impl);

    std::unique_ptr<CropStateImpl> m_impl;
};

} // namespace VtEditor
