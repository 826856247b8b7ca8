#include "recorder/swf/FSWFStream.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int s_lastId = 0;

} // namespace

uint16_t FCharacterIds::Next() {
    if (s_lastId < 65535)
        ++s_lastId;
    return uint16_t(s_lastId);
}

int FCharacterIds::Remaining() {
    return 65535 - s_lastId;
}

void FCharacterIds::Restart(int start) {
    s_lastId = start;
}

int FCharacterIds::Last() {
    return s_lastId;
}

void FString::WriteToSWFStream(FSWFStream* stream) const {
    stream->WriteBytes(m_text.data(), m_text.size());
    stream->WriteByte(0);
}

void FSWFStream::WriteByte(uint32_t value) {
    FlushBits();
    m_bytes.push_back(uint8_t(value));
}

void FSWFStream::WriteWord(uint32_t value) {
    WriteByte(value & 0xFF);
    WriteByte((value >> 8) & 0xFF);
}

void FSWFStream::WriteDWord(uint32_t value) {
    WriteWord(value & 0xFFFF);
    WriteWord(value >> 16);
}

void FSWFStream::WriteBytes(void const* data, size_t length) {
    FlushBits();
    auto const* bytes = static_cast<uint8_t const*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

void FSWFStream::WriteBits(uint32_t value, int bitCount) {
    for (int bit = bitCount - 1; bit >= 0; --bit) {
        m_bitBuffer = (m_bitBuffer << 1) | ((value >> bit) & 1);
        if (++m_bitCount == 8) {
            m_bytes.push_back(uint8_t(m_bitBuffer));
            m_bitBuffer = 0;
            m_bitCount = 0;
        }
    }
}

void FSWFStream::FlushBits() {
    if (m_bitCount == 0)
        return;
    m_bytes.push_back(uint8_t(m_bitBuffer << (8 - m_bitCount)));
    m_bitBuffer = 0;
    m_bitCount = 0;
}

void FSWFStream::WriteTag(int code, FSWFStream& body) {
    auto const& data = body.bytes();
    bool const longForm = data.size() > 62 || code == 19 || code == 20 || code == 36;
    if (longForm) {
        WriteWord(uint32_t(code) << 6 | 0x3F);
        WriteDWord(uint32_t(data.size()));
    } else {
        WriteWord(uint32_t(code) << 6 | uint32_t(data.size()));
    }
    WriteBytes(data.data(), data.size());
}

void FSWFStream::AppendTag(std::unique_ptr<FCT> tag) {
    if (tag->IsShowFrame())
        ++m_frameCount;
    m_tags.push_back(std::move(tag));
}

void FSWFStream::AppendTag(std::unique_ptr<FDT> tag) {
    if (tag->IsShowFrame())
        ++m_frameCount;
    m_tags.push_back(std::move(tag));
}

bool FSWFStream::CreateMovie(std::string const& path, int stageWidthTwips, int stageHeightTwips,
                             int frameRate, int version) {
    FCharacterIds::Restart();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    uint64_t length = 0;
    auto put = [&file, &length](std::vector<uint8_t> const& bytes) {
        length += bytes.size();
        return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    };
    // The tags go out one at a time: the movie is already in memory once, as its tags.
    FSWFStream header;
    header.WriteBytes("FWS", 3);
    header.WriteByte(uint32_t(version));
    header.WriteDWord(0); // the length, once known
    FRect{0, stageWidthTwips, 0, stageHeightTwips}.WriteToSWFStream(&header);
    header.WriteByte(0);
    header.WriteByte(uint32_t(frameRate));
    header.WriteWord(uint32_t(m_frameCount));
    bool ok = put(header.bytes());
    for (auto& tag : m_tags) {
        FSWFStream bytes;
        tag->WriteToSWFStream(&bytes);
        ok = ok && put(bytes.bytes());
    }
    FSWFStream end;
    end.WriteWord(0);
    ok = ok && put(end.bytes());
    uint8_t field[4];
    for (int i = 0; i < 4; ++i)
        field[i] = uint8_t(length >> (8 * i));
    ok = ok && length <= 0xFFFFFFFFu && std::fseek(file.get(), 4, SEEK_SET) == 0 &&
         std::fwrite(field, 1, 4, file.get()) == 4;
    return ok && std::fflush(file.get()) == 0;
}

int FSWFStream::SignedBitsNeeded(int32_t value) {
    if (value == 0)
        return 0;
    uint32_t magnitude = value < 0 ? uint32_t(~value) : uint32_t(value);
    return UnsignedBitsNeeded(magnitude) + 1;
}

int FSWFStream::UnsignedBitsNeeded(uint32_t value) {
    int bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

void FRect::WriteToSWFStream(FSWFStream* stream) const {
    int bits = 0;
    for (int32_t value : {xmin, xmax, ymin, ymax})
        bits = std::max(bits, FSWFStream::SignedBitsNeeded(value));
    stream->WriteBits(uint32_t(bits), 5);
    for (int32_t value : {xmin, xmax, ymin, ymax})
        stream->WriteSignedBits(value, bits);
    stream->FlushBits();
}

void FMatrix::WriteToSWFStream(FSWFStream* stream) const {
    stream->WriteBits(hasScale ? 1 : 0, 1);
    if (hasScale) {
        int bits = std::max(FSWFStream::SignedBitsNeeded(scaleX), FSWFStream::SignedBitsNeeded(scaleY));
        stream->WriteBits(uint32_t(bits), 5);
        stream->WriteSignedBits(scaleX, bits);
        stream->WriteSignedBits(scaleY, bits);
    }
    stream->WriteBits(0, 1);
    int bits = std::max(FSWFStream::SignedBitsNeeded(translateX), FSWFStream::SignedBitsNeeded(translateY));
    stream->WriteBits(uint32_t(bits), 5);
    stream->WriteSignedBits(translateX, bits);
    stream->WriteSignedBits(translateY, bits);
    stream->FlushBits();
}
