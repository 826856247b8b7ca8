// Moving the selected clips by dragging them on the canvas. Every drag step sets each clip's
// translation to where it stood at the press plus the pointer's whole movement (in canvas units),
// as one undoable command merged into the gesture's step; with snapping on (inverted while Command
// is held) the pointer is first corrected so that a moved clip lands on a guide. Made by a press on
// a clip, a drag of the selection or a drag entering the canvas; ends on release. Main thread.
#pragma once

#include "editor/core/preview/PreviewControllerState.h"

#include <memory>

namespace VtEditor {

class PreviewControllerStateInfo;
class TranslateSnapper;

class TranslateState : public PreviewControllerState {
public:
    // std::runtime_error "creating translate state without selected objects" when nothing is
    // selected.
    static TranslateState* create(std::shared_ptr<PreviewControllerStateInfo> info, MouseEvent const* event);
    ~TranslateState() override;

    PreviewControllerState* mousePressEvent(MouseEvent* event) override;
    PreviewControllerState* mouseDragEvent(MouseEvent* event) override;
    PreviewControllerState* mouseReleaseEvent(MouseEvent* event) override;
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) override;
    PreviewControllerState* modifierFlagsChanged(long flags) override;
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override;
    std::string name() const override;
    std::shared_ptr<Snapper> snapper() const override;

    struct TranslateStateImpl;

private:
    TranslateState(std::shared_ptr<PreviewControllerStateInfo> info, MouseEvent const* event);

    std::unique_ptr<TranslateStateImpl> m_impl;
};

} // namespace VtEditor
