/*
 * Reads the pointer from the shared ScreenCast in a Wayland session and from its own X connection
 * otherwise; the modifier keys come from the X connection alone.
 */
#include "recorder/platform/PointerState.h"

#include "recorder/platform/ScreenCast.h"
#include "recorder/platform/X11Common.h"

namespace KryCapture::platform {

struct PointerState::Impl {
    DisplayPtr display = openDisplay();

    // Writes x and y only on success. XQueryPointer also answers false when the pointer is on
    // another X screen than this root window.
    bool query(int32_t* x, int32_t* y, unsigned* mask) {
        if (!display)
            return false;
        Window root = DefaultRootWindow(display.get());
        Window rootReturn = 0, child = 0;
        int rootX = 0, rootY = 0, winX = 0, winY = 0;
        if (!XQueryPointer(display.get(), root, &rootReturn, &child, &rootX, &rootY, &winX, &winY, mask))
            return false;
        *x = rootX;
        *y = rootY;
        return true;
    }
};

PointerState::PointerState() : m_impl(std::make_unique<Impl>()) {}
PointerState::~PointerState() = default;

bool PointerState::location(int32_t* x, int32_t* y) {
    // Wayland tells an ordinary client where the pointer is only beside the shared screen's pictures.
    if (waylandSession()) {
        ScreenCast& cast = ScreenCast::instance();
        return cast.running() && cast.pointer(x, y);
    }
    unsigned mask = 0;
    return m_impl->query(x, y, &mask);
}

uint32_t PointerState::modifiers() {
    // No Wayland interface tells an ordinary client which keys are held.
    if (waylandSession())
        return 0;
    int32_t x = 0, y = 0;
    unsigned mask = 0;
    if (!m_impl->query(&x, &y, &mask))
        return 0;
    // The X mask is translated bit by bit and other bits, such as Caps Lock, are dropped: Shift
    // with Mod4 arrives as 1 | 64 = 65 and leaves as 1 | 8 = 9.
    uint32_t keys = 0;
    if (mask & ShiftMask)
        keys |= ShiftKey;
    if (mask & ControlMask)
        keys |= ControlKey;
    if (mask & Mod1Mask)
        keys |= AltKey;
    if (mask & Mod4Mask)
        keys |= SuperKey;
    return keys;
}

} // namespace KryCapture::platform
