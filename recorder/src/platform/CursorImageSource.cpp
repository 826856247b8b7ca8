#include "recorder/platform/CursorImageSource.h"

#include "recorder/platform/ScreenCast.h"
#include "recorder/platform/X11Common.h"

#include <X11/extensions/Xfixes.h>

namespace KryCapture::platform {

struct CursorImageSource::Impl {
    DisplayPtr display = openDisplay();
    bool usable = false;

    Impl() {
        int event = 0, error = 0;
        usable = display && XFixesQueryExtension(display.get(), &event, &error);
    }
};

CursorImageSource::CursorImageSource() : m_impl(std::make_unique<Impl>()) {}
CursorImageSource::~CursorImageSource() = default;

bool CursorImageSource::grab(CursorImage* out) {
    // On Wayland the image comes beside the shared screen's pictures, when the desktop hands it apart.
    if (waylandSession()) {
        ScreenCast& cast = ScreenCast::instance();
        if (!cast.running() || !cast.cursorApart())
            return false;
        // Until the stream has shown the pointer over the shared monitor or window there is no cursor
        // to draw: a clear pixel stands for it, so that the recording's cursor records say from its
        // first frame on that there is none (a window's stream shows no pointer while it is elsewhere).
        if (!cast.cursorImage(out))
            *out = CursorImage{1, 1, 0, 0, std::vector<uint8_t>(4, 0)};
        return true;
    }
    if (!m_impl->usable)
        return false;
    XFixesCursorImage* image = XFixesGetCursorImage(m_impl->display.get());
    if (image == nullptr)
        return false;
    out->width = image->width;
    out->height = image->height;
    out->hotX = image->xhot;
    out->hotY = image->yhot;
    size_t const count = size_t(image->width) * image->height;
    out->argb.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        // Xlib widens each 32-bit ARGB pixel to a long.
        uint32_t const pixel = uint32_t(image->pixels[i]);
        out->argb[i * 4 + 0] = uint8_t(pixel >> 24);
        out->argb[i * 4 + 1] = uint8_t(pixel >> 16);
        out->argb[i * 4 + 2] = uint8_t(pixel >> 8);
        out->argb[i * 4 + 3] = uint8_t(pixel);
    }
    XFree(image);
    return true;
}

} // namespace KryCapture::platform
