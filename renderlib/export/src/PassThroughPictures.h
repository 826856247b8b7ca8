// Which frames of an export go from the decoder to the encoder as decoded movie pictures, for both
// pipelines: a frame the render graph names one movie picture for (ExportRenderGraph::filePictureAt),
// whose file decodes here and whose picture the encoder takes as it is. Every other frame is drawn.
// Counts the frames it hands out. Made by the exporter once the render graph is, so that the first
// picture is being decoded while the rest of the export is set up; used on the render thread only.
#pragma once

#include "export/MoviePictures.h"
#include "rendering/movie/POVMFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

struct SourcePicture;

// The movie picture that the frame at a timeline time is exactly, if any (the render graph's answer
// for a canvas-sized render).
using FilePictureQuery = std::function<std::optional<MoviePicture>(std::int64_t time)>;

class PassThroughPictures {
public:
    // Whether the encoder takes a decoded picture as the frame.
    using Accepts = std::function<bool(SourcePicture const&)>;

    explicit PassThroughPictures(FilePictureQuery query);

    // Opens the file of the movie clip the timeline starts with, when it is the only picture there,
    // and decodes up to the clip's picture there, before the render graph that names the pictures
    // is made: the decoder gets there meanwhile.
    void openAhead(VtMediaLib::Project const& project);
    // Starts decoding the picture of the frame at the timeline time, when it is one.
    void prepare(std::int64_t time);
    // The decoded picture that is the frame at the timeline time when the encoder takes it, or null
    // to draw the frame.
    std::shared_ptr<SourcePicture const> pictureAt(std::int64_t time, Accepts const& accepts);
    // How many frames pictureAt handed out.
    std::int64_t count() const { return m_count; }

private:
    FilePictureQuery m_query;
    MoviePictures m_pictures;
    std::int64_t m_count = 0;
};

} // namespace VtRenderLib
