/*
 * Translates the platform's key-modifier word into core flags through a bit table: Shift with
 * Command, bits 17 and 20, gives 1 | 4 = 5.
 */
#include "editor/core/eventhandlers/MouseEvent.h"

namespace VtEditor {

long MouseEvent::convertCocoaModifierFlags(long platformFlags) {
    struct Bit {
        long platform;
        long core;
    };
    static constexpr Bit bits[] = {
        {1L << 17, ShiftModifier},
        {1L << 18, ControlModifier},
        {1L << 20, CommandModifier},
        {1L << 19, OptionModifier},
    };
    long flags = 0;
    for (Bit const& bit : bits) {
        if (platformFlags & bit.platform)
            flags |= bit.core;
    }
    return flags;
}

} // namespace VtEditor
