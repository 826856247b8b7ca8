// The render objects of still-image clips: a PDF file's first page drawn as vectors at the scale
// the clip is shown at (POIMFileVector), any other picture decoded like a one-picture movie
// (POIMFileBitmap). Made by the visual render track for each of its image clips; called as every
// POVisualMedia is.
#pragma once

#include "rendering/core/POVisualMedia.h"

#include <memory>

namespace VtMediaLib {
class AbstractIMFile;
} // namespace VtMediaLib

namespace VtRenderLib {

class SharedCGLData;
class VisualTrackCachedData;

class POIMFile : public POVisualMedia {
public:
    // The kind follows the file's extension: exactly "pdf" draws the page, anything else decodes
    // the picture. Throws what opening the file throws (VtRenderLibException).
    static std::shared_ptr<POIMFile> create(std::shared_ptr<VtMediaLib::AbstractIMFile const> clip,
                                            std::shared_ptr<SharedCGLData> sharedData,
                                            std::shared_ptr<VisualTrackCachedData> trackData);

protected:
    POIMFile() = default;
};

} // namespace VtRenderLib
