// H.264 encoding of B, G, R, A frames with libx264 through libavcodec, into an elementary stream:
// constant quantiser, profile, level and key-frame interval as given, key frames forced on request.
// Frames are converted to 4:2:0 with the matrix the stream is tagged with (BT.709 at high
// definition, BT.601 below), filtered. One thread at a time.
#pragma once

#include "export/ElementaryStream.h"

#include <memory>
#include <stdexcept>

namespace VtRenderLib::platform {

struct H264EncoderConfig {
    // Even sizes; frames may be wider or taller, their top-left part is taken.
    int width = 0;
    int height = 0;
    // 0 baseline, 2 main, 5 high.
    int preset = 0;
    // The level asked for, as 10 x the level (31: 3.1); a level too small for the size and frame
    // rate is raised to the smallest that takes them, and 0 asks for that one.
    int levelID = 31;
    int quantiser = 25;
    int frameRate = 30;
    int keyFrameInterval = 24;
};

class H264EncoderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class H264Encoder {
public:
    // The smallest level (10 x the level) whose frame size and macroblock rate take frames of the
    // size at the rate.
    static int smallestLevel(int width, int height, int frameRate);
    // The level a stream of the configuration declares: the one asked for when it takes the frames.
    static int levelFor(H264EncoderConfig const& config);
    // Whether a stream of this size is made and tagged in BT.709 (else BT.601).
    static bool taggedBt709(int width, int height);
    // Whether the configuration can be encoded at all (sizes, rates, quantiser in range).
    static bool validate(H264EncoderConfig const& config);
    // Throws H264EncoderError with FFmpeg's reason when the encoder cannot be made or opened.
    H264Encoder(H264EncoderConfig const& config, ElementaryStream& output);
    ~H264Encoder();
    H264Encoder(H264Encoder const&) = delete;
    H264Encoder& operator=(H264Encoder const&) = delete;

    // One frame of rows bytesPerRow apart, top row first.
    void encode(std::uint8_t const* bgra, int bytesPerRow, int frameWidth, int frameHeight,
                bool forceKeyFrame);
    // Drains the encoder and ends the stream; later calls do nothing.
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRenderLib::platform
