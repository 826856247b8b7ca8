// The pictures and sound that the recovery tests write, made so that each frame and each sample
// says where it belongs: a frame is filled with a colour made from its index, a sound sample holds a
// counter. Shared by the tests and the writer program they kill.
#pragma once

#include <array>
#include <cstdint>

namespace VtRenderLibTest {

// Red, green, blue of frame `index`.
inline std::array<std::uint8_t, 3> frameColour(int index) {
    return {std::uint8_t(index & 0xFF), std::uint8_t((index >> 8) & 0xFF),
            std::uint8_t(0x80 ^ (index & 0xFF))};
}

// The frame index a colour stands for, or -1 when it is none of them.
inline int frameIndexOfColour(std::array<std::uint8_t, 3> rgb) {
    int const index = rgb[0] | rgb[1] << 8;
    return frameColour(index) == rgb ? index : -1;
}

// The 16-bit sample of sound frame `frame` on `channel`.
inline std::int16_t soundSample(long long frame, int channel) {
    return std::int16_t((frame * (channel + 1)) % 30011 - 15000);
}

} // namespace VtRenderLibTest
