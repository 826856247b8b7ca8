// Resizing the selected clips by dragging a border handle of one of them: every clip is scaled by the
// grabbed clip's factors and moved so that its own handle opposite the grabbed one stays in place.
// The aspect stays unless Shift frees it; the handle snaps to the canvas and to the other clips with
// snapping on (inverted while Command is held); Control, Option or crop mode in mid-drag swap to the
// scale or crop state. Every step starts again from the values at the press, so the result depends
// only on where the pointer is; the whole drag is one undo step. Made by the selection and text edit
// states for a press on a handle and by the other resize states; ends on release. Main thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewUtil.h"

#include <memory>

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

class PreviewControllerStateInfo;

class StretchState : public PreviewControllerState {
public:
    // std::runtime_error "initializing stretch state-no selected object" when nothing is selected,
    // and "hitplacement not found for ctrlPoint" when the press is not on that handle of the clip.
    static StretchState* create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                MouseEvent const* press,
                                std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                PreviewUtil::PreviewEditPlacement placement);
    ~StretchState() override;

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

    struct StretchStateImpl;

private:
    explicit StretchState(std::unique_ptr<StretchStateImpl> impl);

    std::unique_ptr<StretchStateImpl> m_impl;
};

} // namespace VtEditor
