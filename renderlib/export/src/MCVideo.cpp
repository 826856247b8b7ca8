/*
 * Feeds frames to the platform's H.264 encoder, whose output goes into m_outputFifo. init builds
 * the configuration, the stream and the encoder, and setForcedKeyFrames may replace the key frames
 * afterwards. Both encode overloads go through encodeFrame, which counts frames to find the forced
 * ones. finish or the destructor drains the encoder. Until init has succeeded, encoding throws and
 * finish does nothing.
 */
#include "export/MCVideo.h"

#include "export/MainConceptException.h"
#include "export/platform/H264Encoder.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <stdexcept>

namespace VtRenderLib {

MCVideo::MCVideo(int width, int height) : m_width(width), m_height(height) {}

MCVideo::~MCVideo() {
    if (m_encoder) {
        try {
            // Has to happen in the destructor's body: m_outputFifo is declared after m_encoder and
            // so is destroyed before it, while draining still needs the stream.
            m_encoder->finish();
        } catch (std::runtime_error const& e) {
            VtLog::error("MCVideo: ", e.what());
        }
    }
}

// The scale is inverted and the result truncated: quality 100 gives 0, quality 0 gives 51, and
// quality 50 gives 0.5 x 51 = 25.5, so 25.
int MCVideo::quantiserForQuality(int quality) {
    float const fraction = static_cast<float>(quality / -100.0);
    return static_cast<int>((fraction + 1.0f) * 51.0f);
}

void MCVideo::init(int preset, int levelID, int bitRateMode, int quality, int frameRate, int keyFrameRate,
                   std::set<std::int64_t> const& keyFrameTimes) {
    platform::H264EncoderConfig config;
    config.width = encodedWidth();
    config.height = encodedHeight();
    config.preset = preset;
    config.levelID = levelID;
    config.quantiser = quantiserForQuality(quality);
    config.frameRate = frameRate;
    config.keyFrameInterval = keyFrameRate;
    (void)bitRateMode; // a constant quantiser is the only rate control used here

    StreamFormat format;
    format.kind = StreamFormat::Kind::h264;
    format.width = config.width;
    format.height = config.height;
    format.timeBaseNumerator = 1;
    // One time unit is one frame, 1/30 s at 30 frames per second. A rate of 0 or less falls back
    // to 1, so the denominator is never zero.
    format.timeBaseDenominator = frameRate > 0 ? frameRate : 1;
    format.bt709 = platform::H264Encoder::taggedBt709(config.width, config.height);
    // Made before the encoder, which is constructed with a reference to it.
    m_outputFifo = std::make_unique<ElementaryStream>(format);

    VtLog::debug("width = ", m_width, ", height = ", m_height, ", quality = ", quality,
                 ", profile = ", preset, ", level_id = ", levelID, ", keyFrameRate = ", keyFrameRate);
    if (!platform::H264Encoder::validate(config)) {
        VtLog::error("Invalid settings, h264OutVideoChkSettings failed: encoding at ", config.width, " x ",
                     config.height, " at ", double(frameRate), " fps with bitrate = 0");
        throw MainConceptException("Error configuring settings");
    }

    setForcedKeyFrames(keyFrameTimes);
    try {
        m_encoder = std::make_unique<platform::H264Encoder>(config, *m_outputFifo);
    } catch (std::runtime_error const& e) {
        VtLog::error("MCVideo: ", e.what(), "; dimensions = ", m_width, " x ", m_height,
                     ", quality = ", quality, ", frameRate = ", frameRate,
                     ", numForcedKeyFrameTimes = ", keyFrameTimes.size());
        throw MainConceptException("Error initializing h264 encoder");
    }
}

void MCVideo::setForcedKeyFrames(std::set<std::int64_t> const& keyFrameTimes) {
    m_chapters.clear();
    m_forcedPositions.clear();
    m_chapterList = nullptr;
    m_initOptions = 0;
    if (keyFrameTimes.empty())
        return;
    for (std::int64_t time : keyFrameTimes) {
        auto position = static_cast<std::int32_t>(static_cast<std::uint32_t>(time));
        m_chapters.push_back({position, 0});
        // encodeFrame looks frame numbers up in this set, so a change made after init takes effect
        // without a new encoder.
        m_forcedPositions.insert(position);
    }
    m_chapters.push_back({-1, 0});
    // Taken only after the last push_back, since a growing vector can move its elements. Frames 0
    // and 48 give the positions 0, 48, -1.
    m_chapterList = m_chapters.data();
    m_initOptions = kChapterListOption;
}

void MCVideo::encodeFrame(std::function<void(bool forceKeyFrame)> const& encode) {
    if (!m_encoder)
        throw MainConceptException("Error encoding h264 frame");
    bool const forced = m_forcedPositions.count(static_cast<std::int32_t>(m_framesEncoded)) != 0;
    // The moment a run's start-up ends; exporter_startup_bench waits for this line.
    if (m_framesEncoded == 0)
        VtLog::debug("first frame handed to the encoder");
    try {
        encode(forced);
    } catch (std::runtime_error const& e) {
        // The cause (a full disk, a write error) is what the user can act on.
        throw MainConceptException(std::string("Error encoding h264 frame: ") + e.what());
    }
    // Reached only when the frame was encoded, so a failed one does not shift the numbers that
    // forced key frames are matched against.
    ++m_framesEncoded;
}

void MCVideo::encode(std::uint8_t const* pixels) {
    encodeFrame([&](bool forced) { m_encoder->encode(pixels, m_width * 4, m_width, m_height, forced); });
}

bool MCVideo::takesPicture(SourcePicture const& picture) const {
    // An odd side is encoded one pixel smaller (641 becomes 640), so no picture is accepted for
    // such a frame.
    return m_encoder && m_width == encodedWidth() && m_height == encodedHeight() &&
           m_encoder->takesPicture(picture);
}

void MCVideo::encode(SourcePicture const& picture) {
    encodeFrame([&](bool forced) { m_encoder->encodePicture(picture, forced); });
}

void MCVideo::finish() {
    if (!m_encoder)
        return;
    try {
        m_encoder->finish();
    } catch (std::runtime_error const& e) {
        // The cause (a full disk, a write error) is what the user can act on.
        throw MainConceptException(std::string("Error encoding h264 frame: ") + e.what());
    }
}

} // namespace VtRenderLib
