// Reads the facts of a movie, sound or image file through FFmpeg's libavformat: its streams with
// their kinds, spans, time bases, picture sizes and audio formats. Each probe owns one open file
// and closes it when destroyed. Used by the clip bin's statistics loaders; a probe belongs to
// the thread that made it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib::platform {

struct StreamFacts {
    enum class Kind { Video, Audio, Other };

    Kind kind = Kind::Other;
    // The four-character code of the stream's format as the container names it ('avc1' as
    // 0x61766331); 0 when it names none.
    std::uint32_t fourCharCode = 0;
    // Whether FFmpeg has a decoder for the stream's format.
    bool hasDecoder = false;
    // A cover picture stored with a sound (not a track of the movie's time).
    bool attachedPicture = false;
    // Seconds per unit of start and duration.
    std::int64_t timeBaseNum = 0;
    std::int64_t timeBaseDen = 1;
    std::int64_t start = 0;       // 0 when the file does not say
    std::int64_t duration = -1;   // -1 when neither the stream nor the file says
    std::int64_t frameCount = -1; // samples of the stream as the file's index states them; -1 unknown
    // Video: the coded size, and the degrees clockwise the pictures are turned for showing (0, 90,
    // 180 or 270, from the track's display matrix).
    int width = 0;
    int height = 0;
    int rotation = 0;
    // Video: the sides of the picture's clean aperture as shown (its stored width scaled by the
    // pixels' aspect ratio), 16.16 fixed point; 0 by 0 when the track states no clean aperture.
    std::int32_t cleanApertureWidth = 0;
    std::int32_t cleanApertureHeight = 0;
    // Audio: bitsPerSample is 0 for compressed formats that declare none.
    int sampleRate = 0;
    int bitsPerSample = 0;
    int channels = 0;
};

class MovieProbe {
public:
    // Opens the file and reads its stream information. IOException naming the path and
    // FFmpeg's reason when it does not open as media.
    explicit MovieProbe(std::string const& path);
    MovieProbe(MovieProbe const&) = delete;
    MovieProbe& operator=(MovieProbe const&) = delete;
    ~MovieProbe();

    std::vector<StreamFacts> const& streams() const { return m_streams; }

    // Reads packets from the current position and counts those of each listed stream, stopping
    // once every one of them reached the limit, or at the end of the file (or at data that cannot
    // be read). One count per listed stream, in list order.
    std::vector<std::int64_t> countPackets(std::vector<std::size_t> const& streams, std::int64_t limit);

    // Whether each stream is encrypted: it carries the container's encryption set-up, or one of its
    // first `packetLimit` packets from the current position carries encryption information.
    std::vector<bool> encryptedStreams(std::int64_t packetLimit);

    // Decodes the sound stream from the current position to its end and counts the sample frames
    // it yields (encoder delay and padding left out, as the file declares them); -1 when the
    // stream cannot be decoded.
    std::int64_t countDecodedSamples(std::size_t stream);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    std::vector<StreamFacts> m_streams;
};

} // namespace VtMediaLib::platform
