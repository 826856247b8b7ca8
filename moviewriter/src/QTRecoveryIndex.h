// Reads a movie's recovery index record by record: the "RCVR" file header, then track headers and
// sample records in file order. A record cut off by the end of the file (the usual state after a
// crash) ends the reading; it is never half returned. Used by one thread, over a stream it does
// not own.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace VtRenderLib {

namespace QTRecoveryRecord {

struct VideoTrackHeader {
    std::uint32_t trackId = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    // Row by row; the first two of each row 16.16 fixed point, the third 2.30.
    std::array<std::int32_t, 9> matrix{};
    std::int16_t layer = 0;
};

struct AudioTrackHeader {
    std::uint32_t trackId = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t bitsPerSample = 0;
};

struct TextTrackHeader {
    std::uint32_t trackId = 0;
    std::uint32_t chapterVideoTrackId = 0;
};

struct VideoSample {
    std::uint32_t trackId = 0;
    // Only in the track's first sample record.
    std::optional<std::vector<std::uint8_t>> description;
    std::int64_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    std::uint32_t decodeTime = 0;
    std::uint32_t decodeDuration = 0;
    std::int64_t displayOffset = 0;
    std::uint32_t sampleCount = 0;
    std::uint32_t sampleFlags = 0;
};

struct AudioSample {
    std::uint32_t trackId = 0;
    std::optional<std::vector<std::uint8_t>> description;
    std::int64_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    std::uint32_t decodeTime = 0;
    std::uint32_t duration = 0;
    std::int64_t displayOffset = 0;
    std::uint32_t sampleCount = 0;
};

struct TextSample {
    std::uint32_t trackId = 0;
    std::uint32_t encoding = 0;
    std::string text;
    std::int64_t duration = 0;
};

} // namespace QTRecoveryRecord

using QTRecoveryRecordVariant =
    std::variant<QTRecoveryRecord::VideoTrackHeader, QTRecoveryRecord::AudioTrackHeader,
                 QTRecoveryRecord::TextTrackHeader, QTRecoveryRecord::VideoSample,
                 QTRecoveryRecord::AudioSample, QTRecoveryRecord::TextSample>;

class QTRecoveryIndex {
public:
    // `size` is the index file's size in bytes; lengths inside records are checked against it, so that
    // a damaged length ends the reading instead of asking for gigabytes.
    QTRecoveryIndex(std::FILE* stream, std::int64_t size);

    // False when the stream does not start with a whole "RCVR" header.
    bool readHeader(std::uint32_t& width, std::uint32_t& height);
    // The next whole record; nothing at the end of the index or when the index ends inside the
    // record. A label that names no record throws KryException "Invalid recovery header label! ...".
    std::optional<QTRecoveryRecordVariant> readNext();
    // Bytes consumed so far.
    std::int64_t position() const { return m_position; }

private:
    bool read(void* into, std::size_t count);
    bool readU32(std::uint32_t& value);
    bool readI32(std::int32_t& value);
    bool readI64(std::int64_t& value);
    bool readBytes(std::uint32_t count, std::vector<std::uint8_t>& bytes);
    bool readDescription(std::set<std::uint32_t>& described, std::uint32_t trackId,
                         std::optional<std::vector<std::uint8_t>>& description);
    std::optional<QTRecoveryRecordVariant> readVideoSample();
    std::optional<QTRecoveryRecordVariant> readAudioSample();

    std::FILE* m_stream;
    std::int64_t m_size;
    std::int64_t m_position = 0;
    // Video ids and audio/text ids are counted apart, so each kind keeps its own set.
    std::set<std::uint32_t> m_describedVideo;
    std::set<std::uint32_t> m_describedAudio;
};

} // namespace VtRenderLib
