// Drives a registered image decompressor component the way the movie
// toolbox's base decompressor does: initialise once, then per frame
// preflight, begin band and draw band into a 32-bit destination. Owned by
// the movie reader of one track; one thread at a time.
#pragma once

#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/ImageCodecTypes.h"

#include <cstdint>
#include <vector>

namespace VtScreenCodec {

class SubCodecDecoder {
public:
    // Throws CodecRegistryError when no decoder is registered for codecType
    // or it cannot be opened.
    SubCodecDecoder(CodecRegistry& registry, OSType codecType, int16_t width, int16_t height,
                    int16_t depth = 32);
    ~SubCodecDecoder();
    SubCodecDecoder(SubCodecDecoder const&) = delete;
    SubCodecDecoder& operator=(SubCodecDecoder const&) = delete;

    // Decodes one sample into pixels (rowBytes apart, 32 bits per pixel,
    // width x height as given to the constructor). Returns the component's result.
    ComponentResult decodeFrame(uint8_t const* data, int32_t size, uint8_t* pixels, int32_t rowBytes);

    ComponentInstance instance() const { return m_instance; }
    CodecCapabilities const& capabilities() const { return m_capabilities; }

private:
    ComponentInstance m_instance = nullptr;
    ImageDescription m_description;
    ImageSubCodecDecompressCapabilities m_subCodec;
    CodecCapabilities m_capabilities;
    std::vector<uint8_t> m_userRecord;
};

} // namespace VtScreenCodec
