// The check of a recording by hand's screen area before it is prepared: the area the options give (its
// size to the screen's edges where none is given) must lie whole inside the screen that records it,
// the first of the X display's monitors it meets, so that no part of the movie shows what is off the
// screen. A Wayland desktop shares the screen only once the recording is prepared, and records the
// window its chooser gives: there the area is not checked. Main thread, at start-up.
#pragma once

#include <string>

namespace RecorderLib {
class RecorderSettings;
}

namespace VtRecorder {

class ScreenArea {
public:
    // Why the screen cannot be recorded as the settings give it, as the sentence a user reads (what,
    // why, what to do); empty when it can, or when the settings record no screen. Asks the X server.
    static std::string refusal(RecorderLib::RecorderSettings const& settings);
};

} // namespace VtRecorder
