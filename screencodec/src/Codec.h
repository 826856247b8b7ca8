// The interface through which the recorder and the decompressor component
// drive a screen codec, with the per-thread timing records. A codec object
// serves one caller at a time; distinct objects are independent.
#pragma once

#include "screencodec/PixelFormat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VtScreenCodec {

// Told when a coding phase of a thread starts and ends. The codec installs none.
class ThreadTimer {
public:
    virtual ~ThreadTimer() = default;
    virtual void phaseStarted(int32_t phase, int32_t id) = 0;
    virtual void phaseEnded(int32_t phase, int32_t id) = 0;
};

struct ThreadTimingBreakdown {
    ThreadTimer* timer = nullptr; // null: timing is off
    int32_t id = -1;
};

class Codec {
public:
    static constexpr int kTimingRecords = 16;

    Codec();
    virtual ~Codec();
    Codec(Codec const&) = delete;
    Codec& operator=(Codec const&) = delete;

    // Sets the codec up for pictures of this size, row distance and layout.
    virtual int32_t init(int32_t width, int32_t height, int32_t rowBytes, _PixelFormat pixelFormat) = 0;
    virtual std::string name() const = 0;
    virtual bool requiresUpcomingFrame() const { return false; }
    // Returns the size of the compressed frame written to out (0: nothing written).
    virtual int32_t compressFrame(uint8_t const* frame, unsigned long size, uint8_t const* otherFrame,
                                  uint8_t* out, unsigned long outSize) = 0;
    virtual int32_t endCompress() { return 0; }
    virtual void endDecompress() {}
    // Decodes one compressed frame into out, laid out as given to init.
    virtual int32_t decompressFrame(uint8_t const* data, unsigned long size, uint8_t* out,
                                    unsigned long outSize) = 0;
    virtual void forceNextFrameToBeAKeyframe() {}

    // thread 0..15; null outside that range.
    ThreadTimingBreakdown* timingBreakdownEncodeForThread(int32_t thread);
    ThreadTimingBreakdown* timingBreakdownDecodeForThread(int32_t thread);

protected:
    // Told after each compressed frame when set; nothing in the codec library sets it.
    void* frameObserver = nullptr;
    ThreadTimer* frameTimer = nullptr;

private:
    std::unique_ptr<ThreadTimingBreakdown[]> m_encodeTiming;
    std::unique_ptr<ThreadTimingBreakdown[]> m_decodeTiming;
};

} // namespace VtScreenCodec
