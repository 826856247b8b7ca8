// Feeds arbitrary bytes to the KRY2 decoder plug-in the way a movie's track reaches it: loaded by
// path into a codec registry, driven through SubCodecDecoder with the picture size and row bytes a
// movie would give it, on its four row-group decoding threads. The first seven bytes are the width
// and height (little-endian, 1 to 512), the row padding in pixels (signed: a row narrower than the
// picture must be refused, not overrun) and where the second frame starts; the rest is two frames
// decoded into one picture, as a key frame and the frame after it. A crash, a race, a write outside
// the picture or a sanitizer report is a finding.
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/SubCodecDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace VtScreenCodec;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size < 7)
        return 0;
    static CodecRegistry* const registry = [] {
        auto* made = new CodecRegistry();
        made->loadComponent(KELOCODEC_PLUGIN_PATH);
        return made;
    }();
    int const width = 1 + (data[0] | data[1] << 8) % 512;
    int const height = 1 + (data[2] | data[3] << 8) % 512;
    int const padding = std::int8_t(data[4]) % 8;
    int const rowBytes = std::max(4, (width + padding) * 4);
    std::size_t const rest = size - 7;
    std::size_t const split = std::min<std::size_t>(data[5] | std::size_t(data[6]) << 8, rest);
    // Exact-size copies, so that a read past a frame or a write past the picture is caught.
    std::vector<std::uint8_t> const first(data + 7, data + 7 + split);
    std::vector<std::uint8_t> const second(data + 7 + split, data + size);
    std::vector<std::uint8_t> picture(std::size_t(rowBytes) * std::size_t(height), 0x55);
    SubCodecDecoder decoder(*registry, fourCharCode("kry2"), std::int16_t(width), std::int16_t(height));
    (void)decoder.decodeFrame(first.data(), std::int32_t(first.size()), picture.data(), rowBytes);
    (void)decoder.decodeFrame(second.data(), std::int32_t(second.size()), picture.data(), rowBytes);
    return 0;
}
