// One state of the preview canvas's state machine. The canvas controller keeps exactly one current
// state and hands it every mouse, wheel, modifier and key event; each handler answers the state that
// is to be current next: `this` to stay, or a state it has just made with the successor's static
// `create` (owned by the receiver, which destroys the old state once the call has returned). A state
// never answers a state that already existed. Every state keeps the shared context it was made with
// and hands the same context to the successors it makes. The names are a contract: the controller
// and the canvas's renderers choose their behaviour by them. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace VtEditor {

class KeyEvent;
class MouseEvent;
class MouseWheelEvent;
class Snapper;

class PreviewControllerState {
public:
    virtual ~PreviewControllerState() = default;

    virtual PreviewControllerState* mousePressEvent(MouseEvent* event) = 0;
    virtual PreviewControllerState* mouseDragEvent(MouseEvent* event) = 0;
    virtual PreviewControllerState* mouseReleaseEvent(MouseEvent* event) = 0;
    virtual PreviewControllerState* mouseWheelEvent(MouseWheelEvent* event) = 0;
    // The editor's modifier bits: 1 Shift, 2 Control, 4 Command, 8 Option.
    virtual PreviewControllerState* modifierFlagsChanged(long flags) = 0;
    // Stores in `handled` whether the state consumed the key.
    virtual PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) = 0;
    virtual std::string name() const = 0;
    // The guides of a dragging state; empty for states that do not snap.
    virtual std::shared_ptr<Snapper> snapper() const { return {}; }
};

} // namespace VtEditor
