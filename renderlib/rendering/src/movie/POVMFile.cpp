/*
 * Draws a video clip by converting clip time to a media time in the movie and passing both to the
 * shared file renderer. The same conversion also names the file picture shown at a clip time, so a
 * picture described to a caller is the one that render asks for.
 */
#include "rendering/movie/POVMFile.h"

#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/VMFile.h"
#include "rendering/movie/MovieTextureExtractor.h"

#include <cmath>

namespace VtRenderLib {

namespace {

// The conversion goes through the clip's opacity parameter, whose parameter time serves as the
// media time. Rounding up turns 10.2 into 11 and leaves 10 as it is.
long long mediaTimeOf(VtMediaLib::VMFile const& clip, long long clipTime) {
    VtMediaLib::RationalTime const parameterTime =
        clip.toParameterTime(clip.opacity(), VtMediaLib::SafeRational(clipTime, 1));
    return static_cast<long long>(std::ceil(parameterTime.asDouble()));
}

} // namespace

long long POVMFile::POVMFileImpl::mediaTimeAt(long long clipTime) const {
    return mediaTimeOf(*clip(), clipTime);
}

MoviePicture POVMFile::filePictureOf(VtMediaLib::VMFile const& clip, long long clipTime) {
    // The fraction is not reduced, and MoviePicture compares field by field. Pictures made here
    // share one denominator, so two of the same path are equal exactly when their ticks are.
    return MoviePicture{clip.fileName(), mediaTimeOf(clip, clipTime), kMovieTicksPerSecond};
}

void POVMFile::POVMFileImpl::render(long long clipTime, ProjectRenderInfo const& info) {
    POVisualMediaFileRenderer::render(clipTime, mediaTimeAt(clipTime), info);
}

std::optional<MoviePicture> POVMFile::POVMFileImpl::filePictureAsItIs(long long clipTime, int canvasWidth,
                                                                      int canvasHeight) const {
    // A drawn cursor alone rules the plain picture out, since the result would then differ from
    // the file's.
    if (drawsCursor() || !drawsFilePictureAsItIs(clipTime, canvasWidth, canvasHeight))
        return std::nullopt;
    return filePictureOf(*clip(), clipTime);
}

std::shared_ptr<POVMFile> POVMFile::create(std::shared_ptr<VtMediaLib::VMFile const> clip,
                                           std::shared_ptr<SharedCGLData> sharedData,
                                           std::shared_ptr<VisualTrackCachedData> trackData) {
    auto impl = std::make_shared<POVMFileImpl>(std::move(clip), std::move(sharedData), std::move(trackData));
    // Must run before the object is wrapped; what it throws passes straight to the caller.
    impl->init();
    return std::shared_ptr<POVMFile>(new POVMFile(std::move(impl)));
}

void POVMFile::render(long long clipTime, std::shared_ptr<FBOContext const> const&,
                      ProjectRenderInfo const& info) {
    m_impl->render(clipTime, info);
}

void POVMFile::prepareToExitRendering() {
    m_impl->prepareToExitRendering();
}

std::shared_ptr<GenericTexture> POVMFile::textureAtTime(long long clipTime) {
    return m_impl->textureAtTime(clipTime);
}

VtMediaLib::Quad POVMFile::modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad, long long clipTime) const {
    return m_impl->modifiedHitTestQuadAtTime(quad, clipTime);
}

} // namespace VtRenderLib
