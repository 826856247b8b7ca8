/*
 * Chooses the render object for a still-image clip from its file name and passes the clip, shared
 * data and track data on to that kind's own create.
 */
#include "rendering/movie/POIMFile.h"

#include "medialib/timeline/AbstractIMFile.h"
#include "rendering/movie/POIMFileBitmap.h"
#include "rendering/movie/POIMFileVector.h"

#include <filesystem>

namespace VtRenderLib {

std::shared_ptr<POIMFile> POIMFile::create(std::shared_ptr<VtMediaLib::AbstractIMFile const> clip,
                                           std::shared_ptr<SharedCGLData> sharedData,
                                           std::shared_ptr<VisualTrackCachedData> trackData) {
    // The comparison is case-sensitive: "page.pdf" goes to the vector kind, "page.PDF" to the
    // bitmap kind.
    if (std::filesystem::path(clip->fileName()).extension() == ".pdf")
        return POIMFileVector::create(std::move(clip), std::move(sharedData), std::move(trackData));
    return POIMFileBitmap::create(std::move(clip), std::move(sharedData), std::move(trackData));
}

} // namespace VtRenderLib
