// The screen on a Wayland session, where a client sees no other client's pixels: the desktop portal's
// screen cast of one monitor (or window), asked for once per process, and its PipeWire stream. The
// stream's last picture is kept, so a grab of a still screen gives the last frame again; the pointer's
// position and image come beside the picture, never drawn into it, where the desktop offers that.
// The portal's restore token is kept in the user's configuration folder, so a later recording of the
// same source asks the user nothing. Process-wide; any thread.
#pragma once

#include "recorder/CaptureGeometry.h"
#include "recorder/platform/CursorImageSource.h"
#include "vtbase/platform/GraphicalDisplay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KryCapture::platform {

// Whether this is a Wayland session, where the screen comes from the screen cast.
using VtBase::platform::waylandSession;

class ScreenCast {
public:
    // What the portal is asked to share; read at the first use of instance().
    enum class Source { Monitor, Window };
    static void setSource(Source source);

    // Started on first use, which waits for the user's choice when the portal asks for one.
    static ScreenCast& instance();

    // Why the screen cast this process asked for does not run; nothing when it runs, or when none was
    // asked for (this asks for none).
    static std::optional<std::string> refusal();

    // False when there is no stream; why() says what failed.
    bool running() const;
    std::string why() const;
    // The shared monitor's place in global coordinates (a window's at 0, 0).
    CGRect bounds() const;
    // As the X grab: the part of grab inside capture and bounds, from the last picture, into pixels
    // (capture width x height x 4, top-down) at its place; 'BGRA' or else R, G, B, A, alpha opaque.
    bool grab(CGRect const& grab, CGRect const& capture, CGRect const& bounds, uint32_t pixelFormat,
              uint8_t* pixels);
    // The number of pictures received so far; waits up to timeoutMs for one after seen.
    uint64_t waitForPicture(uint64_t seen, int timeoutMs);
    // Asks the desktop for the source as it shows now and waits up to timeoutMs for that picture: the
    // last one the stream sent may show what has left the screen since, a change the desktop sends on
    // late while it is busy. Whether it came (the last picture stays otherwise).
    bool refresh(int timeoutMs);
    // Whether the pointer comes beside the picture; false when the portal draws it in or hides it.
    bool cursorApart() const;
    // Whether the pointer is over the shared monitor or window now; false before the stream has shown
    // it, and while it is elsewhere.
    bool pointerOverSource() const;
    // The pointer in global coordinates and its image; false before the stream has shown it.
    bool pointer(int32_t* x, int32_t* y);
    bool cursorImage(CursorImage* out);

private:
    ScreenCast();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
