// Parameter records of the image decompressor calls, as our movie layer
// passes them to codec components. Plain data; owned by the caller.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

struct CodecRect {
    int16_t top = 0, left = 0, bottom = 0, right = 0;
};

struct ImageDescription {
    uint32_t cType = 0; // codec four-character code
    int16_t width = 0;
    int16_t height = 0;
    int16_t depth = 32;
};

struct CodecPixMap {
    uint8_t* baseAddr = nullptr;
    int32_t rowBytes = 0;
    CodecRect bounds;
    int16_t pixelSize = 32;
};

struct CodecCapabilities {
    int16_t wantedPixelSize = 0;
    int16_t bandMin = 0;
    int16_t bandInc = 0;
    int16_t extendWidth = 0;
    int16_t extendHeight = 0;
};

struct CodecDecompressParams {
    ImageDescription const* imageDescription = nullptr;
    uint8_t const* data = nullptr;
    int32_t bufferSize = 0;
    CodecPixMap dstPixMap;
    CodecRect destRect;
    CodecCapabilities* capabilities = nullptr;
};

struct ImageSubCodecDecompressCapabilities {
    int32_t decompressRecordSize = 0;
    bool canAsync = false;
};

// One queued band: where to draw, from what, and the component's own record.
struct ImageSubCodecDecompressRecord {
    uint8_t* baseAddr = nullptr;
    int32_t rowBytes = 0;
    uint8_t const* codecData = nullptr;
    void* userDecompressRecord = nullptr;
};

// 72 bytes describing a codec, read from the component's 'cdci' resource.
struct CodecInfo {
    uint8_t bytes[72] = {};
};

using ImageCodecDrawBandFunction = int32_t (*)(void* storage, ImageSubCodecDecompressRecord* record);

} // namespace VtScreenCodec
