// The tag stream of our Flash file kit: a byte buffer that takes numbers, strings and bit fields in
// SWF order (little-endian numbers, bit fields most significant bit first), the tag objects that
// serialise themselves into it, the process-wide character id counter and the movie writer that
// puts the header and End tag around a stream of tags. A stream is used by one thread at a time; the
// id counter is not locked (one movie is built at a time).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FSWFStream;

// Every object of the kit that can serialise itself: tags, action records, styles, records.
class FObj {
public:
    virtual ~FObj() = default;
    virtual void WriteToSWFStream(FSWFStream* stream) = 0;
};

// A control tag (placement, removal, actions, frame end).
class FCT : public FObj {
public:
    virtual bool IsShowFrame() const { return false; }
};

// A definition tag: it owns a character id drawn from the counter (or none).
class FDT : public FObj {
public:
    virtual bool IsShowFrame() const { return false; }
    virtual uint16_t ID() const { return 0; }
};

// One ActionScript record inside DoAction tags and button actions.
class FActionRecord : public FObj {};

// The process-wide 16-bit character id counter. Ids above 65535 do not exist: callers ask how many
// remain before they build tags.
class FCharacterIds {
public:
    // The next id; after 65535 it keeps answering 65535 (callers must check remaining() first).
    static uint16_t Next();
    static int Remaining();
    // Restarts the count: the next id will be start + 1.
    static void Restart(int start = 0);
    static int Last();
};

class FString {
public:
    explicit FString(std::string text) : m_text(std::move(text)) {}
    std::string const& text() const { return m_text; }
    // The bytes followed by a zero byte.
    void WriteToSWFStream(FSWFStream* stream) const;

private:
    std::string m_text;
};

class FSWFStream {
public:
    FSWFStream() = default;
    FSWFStream(FSWFStream const&) = delete;
    FSWFStream& operator=(FSWFStream const&) = delete;

    // Raw serialisation; WriteBits packs into the pending byte, every byte-sized write flushes it first.
    void WriteByte(uint32_t value);
    void WriteWord(uint32_t value);
    void WriteDWord(uint32_t value);
    void WriteBytes(void const* data, size_t length);
    void WriteBits(uint32_t value, int bitCount);
    void WriteSignedBits(int32_t value, int bitCount) { WriteBits(uint32_t(value), bitCount); }
    void FlushBits();
    // A tag around a serialised body: the short header for bodies of up to 62 bytes, the long one for
    // longer bodies and always for sound stream blocks and lossless bitmaps.
    void WriteTag(int code, FSWFStream& body);

    std::vector<uint8_t> const& bytes() {
        FlushBits();
        return m_bytes;
    }
    size_t size() {
        FlushBits();
        return m_bytes.size();
    }

    // The tags of a movie, in order, owned by the stream.
    void AppendTag(std::unique_ptr<FCT> tag);
    void AppendTag(std::unique_ptr<FDT> tag);
    int FrameCount() const { return m_frameCount; }
    size_t TagCount() const { return m_tags.size(); }

    // Writes an uncompressed movie of the tags to path: header "FWS", version, file length, stage
    // rectangle in twips, frame rate (8.8 fixed point), ShowFrame count, the tags and the End tag.
    // Restarts the id counter. False when the file cannot be written or would pass 4 GB.
    bool CreateMovie(std::string const& path, int stageWidthTwips, int stageHeightTwips, int frameRate,
                     int version);

    // The bits needed to hold value as a signed (or unsigned) field.
    static int SignedBitsNeeded(int32_t value);
    static int UnsignedBitsNeeded(uint32_t value);

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
    std::vector<std::unique_ptr<FObj>> m_tags;
    int m_frameCount = 0;
};

// A rectangle in twips, written with the fewest bits that hold its four values.
struct FRect {
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    void WriteToSWFStream(FSWFStream* stream) const;
};

// A placement matrix: scale (16.16 fixed point) when present, no rotation, a translation in twips.
struct FMatrix {
    bool hasScale = false;
    int32_t scaleX = 0x10000, scaleY = 0x10000;
    int32_t translateX = 0, translateY = 0;
    void WriteToSWFStream(FSWFStream* stream) const;
};
