// The action controller as an animation arrow knows it: the controller makes the arrows and the lines
// between them and drives them; an arrow only keeps the pointer. Implemented by the timeline's
// action controller; main thread only.
#pragma once

namespace VtEditor {

class ActionControllerInterface {
public:
    virtual ~ActionControllerInterface() = default;
};

} // namespace VtEditor
