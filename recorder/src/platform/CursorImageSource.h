// The cursor the display server shows now: its image as A, R, G, B bytes (premultiplied) and its hot
// spot, over a connection of the object's own. One thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace KryCapture::platform {

struct CursorImage {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    std::vector<uint8_t> argb;
};

class CursorImageSource {
public:
    CursorImageSource();
    ~CursorImageSource();
    // False when there is no display or it does not hand out its cursor. On Wayland, before the
    // stream has shown the pointer, one clear pixel: there is no cursor to draw yet.
    bool grab(CursorImage* out);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
