// Reads the recorded cursor action codes of screen recordings: bit 0 a primary button, bit 2 a
// secondary button, bits 4 to 7 the modifier keys held; other bits are not looked at. Shared with
// the editor, hence the model's namespace. Stateless; any thread.
#pragma once

namespace VtMediaLib {

class CursorActionUtil {
public:
    static bool anyModifiersPressed(int action) { return (action & 0xF0) != 0; }
    static bool cursorActionIsPrimaryClick(int action) {
        return (action & 0x1) != 0 && !anyModifiersPressed(action);
    }
    // A primary button with a modifier counts as the secondary one.
    static bool cursorActionIsSecondaryClick(int action) {
        return ((action & 0x1) != 0 && anyModifiersPressed(action)) || (action & 0x4) != 0;
    }
};

} // namespace VtMediaLib
