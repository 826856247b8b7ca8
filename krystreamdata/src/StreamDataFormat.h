// The header of a stream data file, which its writer and its readers share: the four bytes "bnfh",
// a zero int32 (so that the first five bytes tell a header from a headerless file), the int32
// version and the float64 start time in seconds, all in the writing machine's byte order; the
// time-stamped records follow it. Constants only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace KryStreamData {

inline constexpr char StreamDataMagic[5] = {'b', 'n', 'f', 'h', '\0'};
inline constexpr std::size_t StreamDataMagicLength = 5;
inline constexpr std::int32_t StreamDataVersion = 1;
inline constexpr std::size_t StreamDataVersionOffset = 8;
inline constexpr std::size_t StreamDataStartTimeOffset = 12;
inline constexpr std::size_t StreamDataHeaderSize = 20;

} // namespace KryStreamData
