// The pointer and the keyboard's modifier keys as the display server sees them now, read over a
// connection of the object's own. One thread at a time; without a display the pointer stays at
// (0, 0) with no key held.
#pragma once

#include <cstdint>
#include <memory>

namespace KryCapture::platform {

// Modifier bits of PointerState::modifiers(). Super stands for Command and Alt for Option.
enum ModifierKey : uint32_t { ShiftKey = 1, ControlKey = 2, AltKey = 4, SuperKey = 8 };

class PointerState {
public:
    PointerState();
    ~PointerState();

    // The pointer in global display coordinates; false when it could not be read.
    bool location(int32_t* x, int32_t* y);
    // The modifier keys held now, ModifierKey bits.
    uint32_t modifiers();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
