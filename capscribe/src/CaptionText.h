// Text helpers shared by the caption formats: UTF-8 checks, line splitting and the blank test.
// Stateless functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CapscribeNS {

// The longest time a caption file may name: 100,000 hours, far inside 64-bit milliseconds.
inline constexpr std::int64_t kMaxMilliseconds = 100000LL * 3600 * 1000;
// The largest caption file read.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

bool isValidUTF8(std::string_view bytes);
// The bytes without a leading UTF-8 byte-order mark.
std::string_view withoutBOM(std::string_view bytes);
// Lines split at "\n", "\r\n" or a lone "\r", without their ends.
std::vector<std::string_view> splitLines(std::string_view text);
std::string_view trimmed(std::string_view text);
// Empty once white space (ASCII and the no-break space) is taken off, or the markup "&nbsp;" alone.
bool isBlankText(std::string_view text);
// The text's lines that hold something, joined by "\n".
std::string withoutBlankLines(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// The position of needle in haystack at or after `from`, letter case aside; npos when absent.
std::size_t findIgnoringCase(std::string_view haystack, std::string_view needle, std::size_t from = 0);

} // namespace CapscribeNS
