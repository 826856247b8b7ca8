// Builds recovery index bytes record by record, little-endian, for the tests of the index reader and
// of movie recovery.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace VtRenderLibTest {

// Appends index records to a byte vector through chained calls, each returning the object itself.
// The record methods are built from label, the fixed-width writers and raw, so the order of calls
// inside them is the file layout. Nothing is checked: callers may put records in any order, leave
// a record unfinished or change the bytes directly, which is how broken indexes are made.
class RecoveryIndexBytes {
public:
    // The array reference admits just four-character literals at compile time; the terminating
    // zero is left out.
    RecoveryIndexBytes& label(char const (&text)[5]) {
        bytes.insert(bytes.end(), text, text + 4);
        return *this;
    }
    RecoveryIndexBytes& u16(std::uint16_t value) { return little(value, 2); }
    RecoveryIndexBytes& u32(std::uint32_t value) { return little(value, 4); }
    RecoveryIndexBytes& u64(std::uint64_t value) { return little(value, 8); }
    RecoveryIndexBytes& raw(std::vector<std::uint8_t> const& data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }

    RecoveryIndexBytes& header(std::uint32_t width, std::uint32_t height) {
        return label("RCVR").u32(width).u32(height);
    }
    // Signed values go out as two's complement, so layer -1 becomes FF FF. The record is 4 + 4 +
    // 16 + 36 + 2 = 62 bytes.
    RecoveryIndexBytes& videoHeader(std::uint32_t id, std::array<std::int32_t, 4> rect,
                                    std::array<std::int32_t, 9> matrix, std::int16_t layer) {
        label("QTVH").u32(id);
        for (std::int32_t v : rect)
            u32(std::uint32_t(v));
        for (std::int32_t v : matrix)
            u32(std::uint32_t(v));
        return u16(std::uint16_t(layer));
    }
    RecoveryIndexBytes& audioHeader(std::uint32_t id, std::uint32_t channels, std::uint32_t rate,
                                    std::uint32_t bits) {
        return label("QTAH").u32(id).u32(channels).u32(rate).u32(bits);
    }
    RecoveryIndexBytes& textHeader(std::uint32_t id, std::uint32_t chapterVideoId) {
        return label("QTTH").u32(id).u32(chapterVideoId);
    }
    // `description` empty: a later record of the track, which carries none.
    RecoveryIndexBytes& videoSample(std::uint32_t id, std::vector<std::uint8_t> const& description,
                                    std::uint64_t offset, std::uint32_t size, std::uint32_t decodeTime,
                                    std::uint32_t duration, std::int64_t displayOffset, std::uint32_t flags) {
        label("QTVS").u32(id);
        // No description means no length field either, not a length of zero: the record is then 44
        // bytes, against 44 + 4 + 86 with a description of 86.
        if (!description.empty())
            u32(std::uint32_t(description.size())).raw(description);
        return u64(offset)
            .u32(size)
            .u32(decodeTime)
            .u32(duration)
            .u64(std::uint64_t(displayOffset))
            .u32(1)
            .u32(flags);
    }
    RecoveryIndexBytes& audioSample(std::uint32_t id, std::vector<std::uint8_t> const& description,
                                    std::uint64_t offset, std::uint32_t size, std::uint32_t decodeTime,
                                    std::uint32_t duration, std::uint32_t count) {
        label("QTAS").u32(id);
        if (!description.empty())
            u32(std::uint32_t(description.size())).raw(description);
        // Display offset is written as 0 and there are no flags, so this tail is 4 bytes shorter
        // than a video sample's.
        return u64(offset).u32(size).u32(decodeTime).u32(duration).u64(0).u32(count);
    }
    RecoveryIndexBytes& textSample(std::uint32_t id, std::string const& text, std::int64_t duration) {
        // Length and encoding come before the text, the duration after it: "Hello" makes a record
        // of 29 bytes.
        label("QTTS").u32(id).u32(std::uint32_t(text.size())).u32(0x08000100);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return u64(std::uint64_t(duration));
    }

    // Writes the first length bytes, to imitate an index cut short; length must not exceed
    // bytes.size().
    void writeTo(std::string const& path, std::size_t length) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(length));
    }
    void writeTo(std::string const& path) const { writeTo(path, bytes.size()); }

    std::vector<std::uint8_t> bytes;

private:
    // Lowest byte first: 0x1234 with a count of 2 gives 34 12.
    RecoveryIndexBytes& little(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.push_back(std::uint8_t(value >> (8 * i)));
        return *this;
    }
};

} // namespace VtRenderLibTest
