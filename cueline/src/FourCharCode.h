// Message codes made of four ASCII characters, the first in the most significant byte, so that
// 'quit' reads the same in a debugger as in the code. Pure compile-time helper; any thread.
#pragma once

#include <cstdint>

namespace Cueline {

constexpr std::int32_t fourCharCode(char const (&text)[5]) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])));
}

} // namespace Cueline
