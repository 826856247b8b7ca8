// The resting state of the canvas while something is selected. A press near a handle of a selected
// clip starts what the handle does (a border handle stretches, scales or crops by the modifier keys
// and crop mode; the anchor moves; the rotation handle rotates; a lone callout offers its own
// handles); a press on a clip selects it (Shift or Command add and toggle) and may start a move; a
// press on empty canvas starts a rubber band; a double click edits text in place. Arrow keys nudge
// the selection as one undo step, Tab cycles a single selection, Space pans. The name tells the
// canvas renderers which border handles to draw. Made by the controller and the other states; main
// thread.
#pragma once

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/states/CanvasStateHooks.h"

#include <memory>
#include <optional>

namespace VtEditor {

class PreviewControllerStateInfo;
class SelectedState : public PreviewControllerState {
public:
    // std::runtime_error "creating selection state without selected objects" when nothing is
    // selected.
    static SelectedState* create(std::shared_ptr<PreviewControllerStateInfo> info, long modifiers);

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    // "CropSelectedState", "ScaleSelectedState" or "SelectedState", by the border operation.
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

    // What a double click on the clip of `hit` starts: in-place text editing of a callout with text
    // or of a text box, the clip then the only one selected; null for the other kinds.
    static PreviewControllerState* textEditingOf(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                                 std::shared_ptr<PreviewMedia const> const& hit);

    // Crop when crop mode and Option differ, else scale with Control, else stretch.
    static BorderOperation borderOperationFor(bool cropMode, long modifiers);
    BorderOperation borderOperation() const { return m_operation; }
    void ensureCorrectBorderControlFunc(long modifiers);
    // This state when its operation is already scale (with Control) or stretch (without), else a
    // new state for the modifiers.
    PreviewControllerState* scaleOrStretchMode(long modifiers);

private:
    SelectedState(std::shared_ptr<PreviewControllerStateInfo> info, long modifiers);

    bool cropMode() const;
    PreviewControllerState* singleClick(MouseEvent* event);
    PreviewControllerState* doubleClick(MouseEvent* event);
    StateCreatorPointPairList handlesOf(std::shared_ptr<PreviewMedia const> const& media,
                                        std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                        BorderOperation operation, MouseEvent* event) const;
    void nudgeSelectedMedia(double dx, double dy);
    void cycleSelection(bool backward);

    std::shared_ptr<PreviewControllerStateInfo> m_info;
    BorderOperation m_operation;
    // The press on a selected clip that kept this state: a drag after it moves the
    // clips by the whole distance from there, its first step included.
    std::optional<MouseEvent> m_press;
};

} // namespace VtEditor
