/*
 * One front-to-back pass wires the chain; a throw leaves the units ahead of the failing one
 * connected.
 */
#include "engine/audio/AudioUnitList.h"

#include "rendering/core/VtRenderLibException.h"

namespace VtRenderLib {

AudioUnit AudioUnitList::connectEffects(AudioBufferList* list, std::uint32_t count, AudioUnit previous) {
    for (auto const& unit : *this) {
        if (previous) {
            if (unit->connectToAU(previous, 0, 0) != noErr)
                throw VtRenderLibException("Couldn't connect AU");
        } else if (unit->connectToCallback(list, count, 0) != noErr) {
            throw VtRenderLibException("Couldn't connect callback");
        }
        // Once this is non-null the callback branch is not taken again, so only the head reads the
        // list.
        previous = unit->audioUnit();
    }
    return previous;
}

} // namespace VtRenderLib
