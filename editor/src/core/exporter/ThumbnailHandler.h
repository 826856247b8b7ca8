// Draws the small pictures of a project at chosen times into one file for the metadata writer, and
// says where each picture starts in it. The platform layer implements it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VtEditor {

class ThumbnailHandler {
public:
    virtual ~ThumbnailHandler() = default;
    // The path of the thumbnail file; true for a non-empty path.
    virtual bool setFilename(std::string const& filename) = 0;
    // The largest size of a thumbnail; true when the size is accepted.
    virtual bool setThumbnailSize(unsigned width, unsigned height) = 0;
    // One thumbnail per time (timeline ticks), in order, into the file; true when it was written.
    virtual bool generateThumbnailFile(std::vector<std::int64_t> const& times) = 0;
    // Where each thumbnail of the last file begins, one per thumbnail written.
    virtual std::vector<std::uint64_t> thumbnailByteOffsets() const = 0;
};

} // namespace VtEditor
