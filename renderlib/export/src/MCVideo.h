// The H.264 encoder of the MP4 pipeline: quality becomes a constant quantiser, the profile choice,
// level and key-frame interval go to the encoder, and the given frame numbers become forced key
// frames. The encoded stream is read by the multiplexer (outputStream). One thread at a time.
#pragma once

#include "export/ElementaryStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace VtRenderLib {

struct SourcePicture;

namespace platform {
class H264Encoder;
}

// One forced key frame as the encoder's list holds it; a position of -1 ends the list.
struct h264_chapter_position {
    std::int32_t position;
    std::int32_t reserved;
};
static_assert(sizeof(h264_chapter_position) == 8);

class MCVideo {
public:
    static constexpr std::uint32_t kChapterListOption = 0x1000;

    MCVideo(int width, int height);
    ~MCVideo();
    MCVideo(MCVideo const&) = delete;
    MCVideo& operator=(MCVideo const&) = delete;

    // Throws MainConceptException "Error configuring settings", "Error creating video encoder" or
    // "Error initializing h264 encoder".
    void init(int preset, int levelID, int bitRateMode, int quality, int frameRate, int keyFrameRate,
              std::set<std::int64_t> const& keyFrameTimes);
    // Replaces the forced key frames (frame numbers) that init was given; before the first frame.
    void setForcedKeyFrames(std::set<std::int64_t> const& keyFrameTimes);
    // One frame of the constructor's size, rows of width x 4 bytes, B, G, R, A, top row first.
    // Throws MainConceptException "Error encoding h264 frame: " and the cause.
    void encode(std::uint8_t const* pixels);
    // Whether a movie's decoded picture can stand for a frame as it is (encode(SourcePicture)):
    // upright, YUV, of the encoded size. False before init.
    bool takesPicture(SourcePicture const& picture) const;
    // One frame given as a decoded picture that takesPicture accepts, in YUV all the way.
    // Throws MainConceptException "Error encoding h264 frame: " and the cause.
    void encode(SourcePicture const& picture);
    // Drains the encoder and ends the stream (the destructor does it too).
    void finish();

    // Null before init.
    ElementaryStream* outputStream() const { return m_outputFifo.get(); }

    // The quantiser a quality (0 to 100) stands for.
    static int quantiserForQuality(int quality);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int encodedWidth() const { return m_width & ~1; }
    int encodedHeight() const { return m_height & ~1; }
    // The forced key frames as handed to the encoder, ending with -1; null without any.
    h264_chapter_position const* chapterList() const { return m_chapterList; }
    std::uint32_t initOptions() const { return m_initOptions; }

private:
    // Hands the frame to the encoder, a forced key frame where the list puts one.
    void encodeFrame(std::function<void(bool forceKeyFrame)> const& encode);

    std::unique_ptr<platform::H264Encoder> m_encoder;
    std::unique_ptr<ElementaryStream> m_outputFifo;
    int m_width;
    int m_height;
    h264_chapter_position* m_chapterList = nullptr;
    std::vector<h264_chapter_position> m_chapters;
    std::set<std::int32_t> m_forcedPositions;
    std::uint32_t m_initOptions = 0;
    std::int64_t m_framesEncoded = 0;
};

} // namespace VtRenderLib
