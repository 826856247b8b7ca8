#include "vtbase/platform/BinaryPlistCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace VtBase::platform {

namespace {

constexpr std::size_t kHeaderBytes = 8; // "bplist00"
constexpr std::size_t kTrailerBytes = 32;

// The bytes of one list with every read checked against its end.
class Bytes {
public:
    Bytes(unsigned char const* data, std::size_t length) : m_data(data), m_length(length) {}

    std::size_t length() const { return m_length; }

    // The big-endian unsigned number of `width` bytes (1 to 8) at `at`, when they lie inside.
    std::optional<std::uint64_t> number(std::uint64_t at, std::uint64_t width) const {
        if (width == 0 || width > 8 || at > m_length || width > m_length - at)
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::uint64_t i = 0; i < width; ++i)
            value = (value << 8) | m_data[at + i];
        return value;
    }

private:
    unsigned char const* m_data;
    std::size_t m_length;
};

// Whether the string object whose marker byte is at `at` holds U+0000. `marker` is its first byte:
// 0x5n an ASCII string of n bytes, 0x6n a UTF-16 string of n code units; n = 15 means the count
// follows as an integer object (0x1k, then 2^k bytes).
bool stringHoldsNul(Bytes const& bytes, std::uint64_t at, unsigned marker) {
    std::uint64_t count = marker & 0x0f;
    std::uint64_t start = at + 1;
    if (count == 0x0f) {
        auto const countMarker = bytes.number(start, 1);
        if (!countMarker || (*countMarker & 0xf0) != 0x10)
            return false;
        std::uint64_t const width = std::uint64_t{1} << (*countMarker & 0x0f);
        auto const value = bytes.number(start + 1, width);
        if (!value)
            return false;
        count = *value;
        start += 1 + width;
    }
    std::uint64_t const unitBytes = (marker >> 4) == 0x6 ? 2 : 1;
    if (start > bytes.length() || count > (bytes.length() - start) / unitBytes)
        return false;
    for (std::uint64_t unit = 0; unit < count; ++unit)
        if (bytes.number(start + unit * unitBytes, unitBytes) == std::uint64_t{0})
            return true;
    return false;
}

} // namespace

bool binaryPlistHoldsNulInString(void const* data, std::size_t length) {
    if (length < kHeaderBytes + kTrailerBytes || std::memcmp(data, "bplist", 6) != 0)
        return false;
    Bytes const bytes(static_cast<unsigned char const*>(data), length);
    std::uint64_t const trailer = length - kTrailerBytes;
    auto const offsetWidth = bytes.number(trailer + 6, 1);
    auto const objects = bytes.number(trailer + 8, 8);
    auto const table = bytes.number(trailer + 24, 8);
    if (!offsetWidth || !objects || !table || *offsetWidth == 0 || *offsetWidth > 8 || *table >= length)
        return false;
    // Every object is looked at once through the offset table, whichever container refers to it. A
    // damaged table may point an object into the header, the offset table or the trailer, where
    // libplist reads it all the same, and its count may run past the table's room: every entry that
    // lies in the bytes is followed to wherever it points.
    std::uint64_t const entries = std::min(*objects, (length - *table) / *offsetWidth);
    for (std::uint64_t object = 0; object < entries; ++object) {
        auto const at = bytes.number(*table + object * *offsetWidth, *offsetWidth);
        if (!at || *at >= length)
            continue;
        auto const marker = bytes.number(*at, 1);
        unsigned const kind = static_cast<unsigned>(*marker) >> 4;
        if ((kind == 0x5 || kind == 0x6) && stringHoldsNul(bytes, *at, static_cast<unsigned>(*marker)))
            return true;
    }
    return false;
}

} // namespace VtBase::platform
