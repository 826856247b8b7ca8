// The sound encoder of the MP4 pipeline: PCM in, an AAC stream for the multiplexer out. One thread.
#pragma once

#include <cstdint>

namespace VtRenderLib {

class ElementaryStream;

class AACAudioEncoder {
public:
    virtual ~AACAudioEncoder() = default;
    virtual void init() = 0;
    virtual int encode(std::uint8_t const* data, std::uint32_t size) = 0;
    // Null before init.
    virtual ElementaryStream* outputStream() const = 0;
};

} // namespace VtRenderLib
