/*
 * Decodes the little-endian index into typed records. readHeader takes the first twelve bytes and
 * has to come before readNext, which reads a four-byte label and lets it choose the fields that
 * follow. All fields pass through read, which advances the position that readBytes measures
 * lengths against. The two sets of described track ids decide whether a sample record carries a
 * description, so the records must be read from the start, in file order, without skipping.
 */
#include "moviewriter/QTRecoveryIndex.h"

#include "vtbase/KryException.h"

#include <cstring>

namespace VtRenderLib {

namespace {

// Puts the first character in the lowest byte, as readU32 does, so that a label read from the file
// can be compared as a number and used as a case value. "RCVR", bytes 52 43 56 52, becomes
// 0x52564352. The array type admits only literals of four characters.
constexpr std::uint32_t label(char const (&text)[5]) {
    return std::uint32_t(std::uint8_t(text[0])) | std::uint32_t(std::uint8_t(text[1])) << 8 |
           std::uint32_t(std::uint8_t(text[2])) << 16 | std::uint32_t(std::uint8_t(text[3])) << 24;
}

[[noreturn]] void throwInvalidLabel(std::uint32_t value) {
    // A damaged index may hold any bytes here; those that are not printable are shown by value so
    // that the message stays one readable line.
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, so the text shows the bytes in file order.
        auto const c = static_cast<unsigned char>(value >> (8 * i));
        if (c >= 0x20 && c < 0x7F) {
            text += char(c);
        } else {
            // A backslash, an x, two hex digits and the closing zero fill the five bytes exactly.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    throw VtBase::KryException("Invalid recovery header label! " + text);
}

} // namespace

QTRecoveryIndex::QTRecoveryIndex(std::FILE* stream, std::int64_t size) : m_stream(stream), m_size(size) {}

bool QTRecoveryIndex::read(void* into, std::size_t count) {
    if (std::fread(into, 1, count, m_stream) != count)
        return false;
    // Only a full read is counted. After a short one the stream may have moved while the position
    // has not, so reading ends at the first false.
    m_position += std::int64_t(count);
    return true;
}

bool QTRecoveryIndex::readU32(std::uint32_t& value) {
    std::uint8_t b[4];
    if (!read(b, sizeof b))
        return false;
    value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
            std::uint32_t(b[3]) << 24;
    return true;
}

bool QTRecoveryIndex::readI32(std::int32_t& value) {
    std::uint32_t raw;
    if (!readU32(raw))
        return false;
    value = std::int32_t(raw);
    return true;
}

bool QTRecoveryIndex::readI64(std::int64_t& value) {
    std::uint32_t low, high;
    if (!readU32(low) || !readU32(high))
        return false;
    // high is widened before the shift, as shifting a 32-bit value by 32 is undefined. With low 0
    // and high 1 the result is 4294967296.
    value = std::int64_t(std::uint64_t(high) << 32 | low);
    return true;
}

bool QTRecoveryIndex::readBytes(std::uint32_t count, std::vector<std::uint8_t>& bytes) {
    // A length beyond what is left of the file is a record cut off (or damaged): stop before
    // allocating for it.
    if (std::int64_t(count) > m_size - m_position)
        return false;
    // A count of zero gets here too and succeeds, leaving the vector empty.
    bytes.resize(count);
    return read(bytes.data(), count);
}

bool QTRecoveryIndex::readHeader(std::uint32_t& width, std::uint32_t& height) {
    std::uint32_t magic;
    return readU32(magic) && magic == label("RCVR") && readU32(width) && readU32(height);
}

// True with description left unset means an earlier record described the track and this one has no
// such field. A stored size of 0 still sets it, to an empty vector. The track is not marked as
// described here; the caller does that.
bool QTRecoveryIndex::readDescription(std::set<std::uint32_t>& described, std::uint32_t trackId,
                                      std::optional<std::vector<std::uint8_t>>& description) {
    if (described.count(trackId) != 0)
        return true;
    std::uint32_t size;
    std::vector<std::uint8_t> bytes;
    if (!readU32(size) || !readBytes(size, bytes))
        return false;
    description = std::move(bytes);
    return true;
}

std::optional<QTRecoveryRecordVariant> QTRecoveryIndex::readVideoSample() {
    QTRecoveryRecord::VideoSample sample;
    if (!readU32(sample.trackId) || !readDescription(m_describedVideo, sample.trackId, sample.description) ||
        !readI64(sample.dataOffset) || !readU32(sample.dataSize) || !readU32(sample.decodeTime) ||
        !readU32(sample.decodeDuration) || !readI64(sample.displayOffset) || !readU32(sample.sampleCount) ||
        !readU32(sample.sampleFlags))
        return std::nullopt;
    // Marked only after the last field was read, so a track counts as described only when its
    // description is really handed out.
    m_describedVideo.insert(sample.trackId);
    return sample;
}

std::optional<QTRecoveryRecordVariant> QTRecoveryIndex::readAudioSample() {
    QTRecoveryRecord::AudioSample sample;
    if (!readU32(sample.trackId) || !readDescription(m_describedAudio, sample.trackId, sample.description) ||
        !readI64(sample.dataOffset) || !readU32(sample.dataSize) || !readU32(sample.decodeTime) ||
        !readU32(sample.duration) || !readI64(sample.displayOffset) || !readU32(sample.sampleCount))
        return std::nullopt;
    m_describedAudio.insert(sample.trackId);
    return sample;
}

// A clean end and a record cut short both give nothing; the caller cannot tell them apart from the
// result.
std::optional<QTRecoveryRecordVariant> QTRecoveryIndex::readNext() {
    std::uint32_t kind;
    if (!readU32(kind))
        return std::nullopt;
    switch (kind) {
    case label("QTVH"): {
        QTRecoveryRecord::VideoTrackHeader header;
        std::uint8_t layer[2];
        if (!readU32(header.trackId) || !readI32(header.x) || !readI32(header.y) || !readI32(header.width) ||
            !readI32(header.height))
            return std::nullopt;
        for (std::int32_t& element : header.matrix)
            if (!readI32(element))
                return std::nullopt;
        if (!read(layer, sizeof layer))
            return std::nullopt;
        // Joined low byte first, then taken as signed: FE FF is 0xFFFE, a layer of -2.
        header.layer = std::int16_t(std::uint16_t(layer[0] | layer[1] << 8));
        return header;
    }
    case label("QTAH"): {
        QTRecoveryRecord::AudioTrackHeader header;
        if (!readU32(header.trackId) || !readU32(header.channels) || !readU32(header.sampleRate) ||
            !readU32(header.bitsPerSample))
            return std::nullopt;
        return header;
    }
    case label("QTTH"): {
        QTRecoveryRecord::TextTrackHeader header;
        if (!readU32(header.trackId) || !readU32(header.chapterVideoTrackId))
            return std::nullopt;
        return header;
    }
    case label("QTVS"):
        return readVideoSample();
    case label("QTAS"):
        return readAudioSample();
    case label("QTTS"): {
        QTRecoveryRecord::TextSample sample;
        std::uint32_t length;
        std::vector<std::uint8_t> bytes;
        // The encoding stands between the length and the bytes it counts, so these reads cannot be
        // reordered.
        if (!readU32(sample.trackId) || !readU32(length) || !readU32(sample.encoding) ||
            !readBytes(length, bytes) || !readI64(sample.duration))
            return std::nullopt;
        sample.text.assign(bytes.begin(), bytes.end());
        return sample;
    }
    default:
        throwInvalidLabel(kind);
    }
}

} // namespace VtRenderLib
