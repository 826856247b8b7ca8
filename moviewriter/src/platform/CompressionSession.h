// Our stand-in for an image compression session: encodes pictures with libavcodec (H.264 through
// libx264 for 'avc1', MPEG-4 Visual for 'mp4v', the lossless QuickTime RLE coder for 'rle ') or with
// our screen codec ('kryc', 'kry2'), and hands every encoded frame to the output function on the
// calling thread, inside encodeFrame or completeFrames. Owned by one video track, which serialises
// the calls.
#pragma once

#include "moviewriter/MovieTypes.h"
#include "moviewriter/SampleDescription.h"
#include "vtbase/PixelBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

struct AVFrame;

namespace VtRenderLib::platform {

class CompressionSession {
public:
    struct Settings {
        OSType codecType = 0;
        int width = 0;
        int height = 0;
        TimeScale timeScale = 30000;
        uint32_t quality = 512;          // 0 (least) to 1024 (lossless)
        int32_t maxKeyFrameInterval = 0; // 0: the coder's own choice
        bool allowFrameReordering = false;
    };

    struct EncodedFrame {
        uint8_t const* data = nullptr;
        size_t size = 0;
        int64_t displayTime = 0;
        int64_t decodeDuration = 0;
        int64_t displayOffset = 0; // display time minus decode time, never negative
        uint32_t mediaSampleFlags = 0;
        int32_t status = 0; // the coder's error for this frame; then there is no data
    };
    using Output = std::function<void(EncodedFrame const&)>;

    // Throws MovieError when the coder cannot be set up.
    CompressionSession(Settings const& settings, Output output);
    ~CompressionSession();
    CompressionSession(CompressionSession const&) = delete;
    CompressionSession& operator=(CompressionSession const&) = delete;

    // The size the coder of that codec codes frames of that size at: their top-left part where the
    // coder takes only even sides.
    static std::pair<int, int> codedSize(OSType codecType, int width, int height);

    // The description of every frame the session makes.
    SampleDescriptionHandle description() const { return m_description; }

    // Throws MovieError when the coder refuses the frame; exceptions of the output pass through.
    void encodeFrame(VtBase::PixelBuffer const& frame, int64_t displayTime, int64_t displayDuration,
                     bool forceKeyFrame);
    // Whether encodePicture takes a movie's decoded picture: a coder of YUV frames (H.264, MPEG-4
    // Visual) and an opaque YUV picture of the coded size.
    bool takesPicture(AVFrame const& picture) const;
    // One frame given as a decoded picture that takesPicture accepts, kept in YUV: as it is when it
    // already is in the coder's format, matrix and range, else converted in YUV. Throws MovieError
    // for any other picture or when the coder refuses it.
    void encodePicture(AVFrame const& picture, int64_t displayTime, int64_t displayDuration,
                       bool forceKeyFrame);
    // Delivers every frame still inside the coder; the next frame starts a fresh stream.
    void completeFrames();

    class Coder;

private:
    std::unique_ptr<Coder> m_coder;
    SampleDescriptionHandle m_description;
};

} // namespace VtRenderLib::platform
