// A reader of uncompressed SWF movies for the tests, written apart from the writer and from
// SWFParse: it lists the tags, inflates the lossless bitmaps, reads the rectangles of bitmap-filled
// shapes, plays the display list frame by frame into pixels and decodes ADPCM stream blocks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace SwfTest {

struct Tag {
    int code = 0;
    bool longForm = false;
    std::vector<uint8_t> body;
};

struct Movie {
    bool ok = false;
    std::string error;
    std::string signature;
    int version = 0;
    uint32_t fileLength = 0;
    size_t fileSize = 0;
    int rectBytes = 0;
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int frameRate = 0; // whole frames per second
    int frameCount = 0;
    std::vector<Tag> tags;

    std::vector<Tag const*> tagsOf(int code) const;
};

Movie readMovie(std::string const& path);

struct Bitmap {
    int format = 0, width = 0, height = 0;
    std::vector<uint8_t> data; // inflated: A, R, G, B per pixel for format 5
};
Bitmap readBitmap(Tag const& tag, uint16_t* id);

struct ShapeFill {
    int type = 0;
    uint16_t bitmapId = 0;
    int32_t scaleX = 0x10000, scaleY = 0x10000, translateX = 0, translateY = 0;
};
struct ShapeRect {
    int fill = 0;                           // fill style 1 index
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // twips, bounding box of the path
};
struct Shape {
    uint16_t id = 0;
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::vector<ShapeFill> fills;
    std::vector<ShapeRect> rects;
    int32_t startX = 0, startY = 0; // first move
    int32_t edgeSumX = 0, edgeSumY = 0;
};
Shape readShape(Tag const& tag);

struct Placement {
    int depth = 0;
    uint16_t id = 0;
    int flags = 0;
};
Placement readPlace(Tag const& tag);

// The display list at each ShowFrame, drawn into opaque 0xRRGGBB pixels (top row first).
class Player {
public:
    explicit Player(Movie const& movie);
    int frames() const { return int(m_frames.size()); }
    std::vector<uint32_t> const& frame(int index) const { return m_frames[size_t(index)]; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The decoded sound stream (16-bit mono).
    std::vector<int16_t> const& sound() const { return m_sound; }
    int soundBlocks() const { return m_soundBlocks; }
    // How many placements the display list held at each ShowFrame.
    std::vector<int> const& displayListSizes() const { return m_listSizes; }

private:
    std::vector<uint32_t> draw() const;

    int m_width = 0, m_height = 0;
    std::map<uint16_t, Bitmap> m_bitmaps;
    std::map<uint16_t, Shape> m_shapes;
    std::map<int, uint16_t> m_displayList;
    std::vector<std::vector<uint32_t>> m_frames;
    std::vector<int16_t> m_sound;
    int m_soundBlocks = 0;
    std::vector<int> m_listSizes;
};

// ADPCM data of one stream block (mono), as the published format defines it.
std::vector<int16_t> decodeAdpcm(std::vector<uint8_t> const& data, int channels, size_t samples);

// A whole file's bytes.
std::vector<uint8_t> fileBytes(std::string const& path);

} // namespace SwfTest
