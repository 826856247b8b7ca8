/*
 * Builds a cursor data file in memory and appends it to disk on flush. FileWriter collects the
 * header, images and records as little-endian bytes in m_pending; writeCursor() adds the header if
 * it is still due, then the image if its id is new, then the record. Nothing reaches the file
 * before flush() or finishWriting(), and the destructor calls the latter. Once the file is closed,
 * writeCursor() and flush() return at once.
 */
#include "krycursordata/CrossPlatformWriter.h"

#include "krycursordata/CursorFileParser.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace KryCursorData {

namespace {

// Lowest byte first by shifting, so the machine's own byte order does not matter: 0x01020304 goes
// out as 04 03 02 01.
void putU32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

void putU64(std::vector<char>& out, std::uint64_t v) {
    putU32(out, static_cast<std::uint32_t>(v));
    putU32(out, static_cast<std::uint32_t>(v >> 32));
}

// Stores the float's bit pattern, not a converted number: 1.0f has the bits 0x3f800000 and goes
// out as 00 00 80 3f.
void putF32(std::vector<char>& out, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    putU32(out, bits);
}

// Where R, G, B and A lie in a 4-byte pixel of the format; null for a format the file cannot take.
int const* channelOrder(std::uint32_t pixelFormat) {
    // Each entry is the source offset of R, G, B and A in turn. With bgra, the source bytes 10 20
    // 30 255 are picked at offsets 2, 1, 0, 3 and stored as 30 20 10 255.
    static int const argb[4] = {1, 2, 3, 0};
    static int const bgra[4] = {2, 1, 0, 3};
    static int const rgba[4] = {0, 1, 2, 3};
    switch (pixelFormat) {
    case Writer::kPixelFormatARGB:
        return argb;
    case Writer::kPixelFormatBGRA:
        return bgra;
    case Writer::kPixelFormatRGBA:
        return rgba;
    default:
        return nullptr;
    }
}

class FileWriter : public Writer {
public:
    explicit FileWriter(std::string const& path) : m_out(path, std::ios::binary | std::ios::trunc) {
        if (!m_out.is_open())
            throw std::runtime_error("Cannot create the cursor data file " + path + ": " +
                                     std::strerror(errno));
    }
    ~FileWriter() override { finishWriting(); }

    void startWriting() override {
        if (m_started)
            return;
        // The flag outlives flush(), which empties m_pending, so the header is written once
        // however often this is called.
        m_started = true;
        m_pending.insert(m_pending.end(), CursorFileLayout::kMagic, CursorFileLayout::kMagic + 4);
        putU32(m_pending, CursorFileLayout::kFormat);
    }

    void writeCursor(TimeStamp const& timeStamp, std::uint64_t imageId, std::uint8_t opacity, unsigned width,
                     unsigned height, unsigned rowBytes, std::uint32_t pixelFormat, void const* pixels,
                     float hotSpotX, float hotSpotY) override {
        if (!m_out.is_open())
            return;
        startWriting();
        // An image must precede the first record naming it, so it is queued before the record. If
        // storeImage refuses it, the record is still written and a reader finds no image for the
        // id.
        if (!m_storedImages.count(imageId))
            storeImage(imageId, width, height, rowBytes, pixelFormat, pixels, hotSpotX, hotSpotY);
        m_pending.push_back(CursorFileLayout::kRecordTag);
        putU64(m_pending, timeStamp.value());
        putU32(m_pending, timeStamp.timeScale());
        putU64(m_pending, imageId);
        m_pending.push_back(static_cast<char>(opacity));
    }

    void flush() override {
        if (!m_out.is_open())
            return;
        m_out.write(m_pending.data(), static_cast<std::streamsize>(m_pending.size()));
        m_out.flush();
        m_pending.clear();
    }

    void finishWriting() override {
        if (!m_out.is_open())
            return;
        flush();
        m_out.close();
    }

private:
    void storeImage(std::uint64_t imageId, unsigned width, unsigned height, unsigned rowBytes,
                    std::uint32_t pixelFormat, void const* pixels, float hotSpotX, float hotSpotY) {
        int const* const order = channelOrder(pixelFormat);
        // The side limits match those the parser enforces, so a stored image is not rejected as
        // damaged on reading. They are tested before width * 4, which therefore stays at 4096 or
        // less and cannot overflow.
        if (!order || !pixels || width == 0 || height == 0 || width > CursorFileLayout::kMaxImageSide ||
            height > CursorFileLayout::kMaxImageSide || rowBytes < width * 4)
            return;
        // Only accepted images are remembered, so a refused id is tried again with the next record
        // that uses it.
        m_storedImages.insert(imageId);
        m_pending.push_back(CursorFileLayout::kImageTag);
        putU64(m_pending, imageId);
        putU32(m_pending, width);
        putU32(m_pending, height);
        putF32(m_pending, hotSpotX);
        putF32(m_pending, hotSpotY);
        auto const* rows = static_cast<unsigned char const*>(pixels);
        for (unsigned y = 0; y < height; ++y) {
            // Rows start rowBytes apart, which may exceed width * 4; the padding is left out of
            // the file. For width 10 and rowBytes 64, row 2 starts at byte 128 and 40 of its bytes
            // are stored.
            unsigned char const* p = rows + std::size_t(y) * rowBytes;
            for (unsigned x = 0; x < width; ++x, p += 4)
                for (int c = 0; c < 4; ++c)
                    m_pending.push_back(static_cast<char>(p[order[c]]));
        }
    }

    std::ofstream m_out;
    std::vector<char> m_pending;
    std::unordered_set<std::uint64_t> m_storedImages;
    bool m_started = false;
};

} // namespace

std::unique_ptr<Writer> CrossPlatformWriter::create(std::string const& path) {
    return std::make_unique<FileWriter>(path);
}

} // namespace KryCursorData
