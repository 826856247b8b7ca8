// Draws the marker thumbnails of an export into one image file: the platform layer implements it
// (frames rendered at the markers' times, written as JPEG images one after another). Owned by the
// exporter that hands it to the metadata writer; main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VtEditor {

class ThumbnailHandler {
public:
    virtual ~ThumbnailHandler() = default;
    // The image file to write; false for an empty path.
    virtual bool setFilename(std::string const& path) = 0;
    // False for a size the handler does not draw (the platform's takes 5 to 1000 each way).
    virtual bool setThumbnailSize(unsigned width, unsigned height) = 0;
    // One thumbnail per timeline tick, in the order given.
    virtual bool generateThumbnailFile(std::vector<std::int64_t> const& ticks) = 0;
    // Where each thumbnail begins in the file, in bytes.
    virtual std::vector<std::uint64_t> thumbnailByteOffsets() const = 0;
};

} // namespace VtEditor
