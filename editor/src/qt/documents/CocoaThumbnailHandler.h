// The thumbnail file of project frames on this platform: each frame rendered through the frame
// generator, encoded as JPEG by Qt, appended to one file after its length (32 bits, little-endian).
// Runs on the thread of the export that uses it.
#pragma once

#include "editor/core/exporter/ThumbnailHandler.h"

#include <memory>

namespace VtEditor {

class FrameGenerator;

class CocoaThumbnailHandler : public ThumbnailHandler {
public:
    CocoaThumbnailHandler(std::shared_ptr<FrameGenerator const> generator, std::string const* filename);

    bool setFilename(std::string const& filename) override;
    // Both from 5 to 1000; anything else changes nothing.
    bool setThumbnailSize(unsigned width, unsigned height) override;
    bool generateThumbnailFile(std::vector<std::int64_t> const& times) override;
    std::vector<std::uint64_t> thumbnailByteOffsets() const override { return m_offsets; }

    // The size of each thumbnail: the largest size fitted to the canvas's proportions.
    static std::pair<double, double> fittedSize(double canvasWidth, double canvasHeight,
                                                unsigned largestWidth, unsigned largestHeight);

private:
    std::shared_ptr<FrameGenerator const> m_generator;
    std::string m_filename;
    unsigned m_width = 100;
    unsigned m_height = 100;
    std::vector<std::uint64_t> m_offsets;
};

} // namespace VtEditor
