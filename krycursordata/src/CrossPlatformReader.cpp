/*
 * Reads a cursor data file by walking its chunks from the start on each request. FileReader keeps
 * one open stream; read() and cursorData() both rewind it through startOfChunks(), which checks
 * the format, and then take chunks from a fresh CursorFileParser until there are no more or the
 * image is found.
 */
#include "krycursordata/CrossPlatformReader.h"

#include "krycursordata/CursorFileParser.h"

#include <fstream>
#include <stdexcept>

namespace KryCursorData {

namespace {

class FileReader : public Reader {
public:
    FileReader(std::string path) : m_path(std::move(path)), m_in(m_path, std::ios::binary) {
        CursorFileParser parser(m_in, m_path);
        m_format = parser.readFormat();
    }

    bool isOpen() const { return m_in.is_open(); }

    std::uint32_t format() const override { return m_format; }

    void read(ReaderRecordObserver& observer) override {
        // The parser shares m_in with the whole reader, so an observer must not call cursorData()
        // from handleRecord: that would move the stream under this loop.
        CursorFileParser parser = startOfChunks();
        CursorFileParser::Chunk chunk;
        while (parser.next(chunk, nullptr))
            if (chunk.tag == CursorFileLayout::kRecordTag)
                observer.handleRecord(chunk.timeStamp, chunk.imageId, chunk.opacity);
    }

    std::shared_ptr<CursorData> cursorData(std::uint64_t cursorImageId) override {
        CursorFileParser parser = startOfChunks();
        CursorFileParser::Chunk chunk;
        while (parser.next(chunk, &cursorImageId)) {
            // Records carry an imageId too, so the tag is checked as well; a record naming the id
            // has no pixels to hand out.
            if (chunk.tag == CursorFileLayout::kImageTag && chunk.imageId == cursorImageId)
                return std::make_shared<CursorData>(chunk.width, chunk.height, std::move(chunk.pixels),
                                                    chunk.hotSpotX, chunk.hotSpotY);
        }
        return nullptr;
    }

private:
    // A parser placed after the header; a file of another kind or version throws.
    CursorFileParser startOfChunks() {
        // An earlier pass may have ended with the stream in a failed state. Without the clear, the
        // parser would measure a length of 0 and take every image for cut short.
        m_in.clear();
        CursorFileParser parser(m_in, m_path);
        if (parser.readFormat() != CursorFileLayout::kFormat)
            throw std::runtime_error("Not a cursor data file: " + m_path);
        return parser;
    }

    std::string m_path;
    std::ifstream m_in;
    std::uint32_t m_format = 0;
};

} // namespace

std::unique_ptr<Reader> CrossPlatformReader::create(std::string const& path) {
    auto reader = std::make_unique<FileReader>(path);
    if (!reader->isOpen())
        return nullptr;
    return reader;
}

} // namespace KryCursorData
