/*
 * Draws a still picture by handing the shared file renderer a media time that does not depend on
 * the clip time. The outer class forwards its calls to an implementation object, which inherits
 * the rest of its behaviour from that renderer.
 */
#include "rendering/movie/POIMFileBitmap.h"

#include "medialib/timeline/AbstractIMFile.h"

#include <cmath>

namespace VtRenderLib {

void POIMFileBitmap::POIMFileBitmapImpl::render(long long clipTime, ProjectRenderInfo const& info) {
    // Truncation goes towards zero, so a range starting at 12.9 gives 12. The clip time is still
    // passed on beside it.
    auto const mediaTime = static_cast<long long>(std::trunc(clip()->visualMediaRange().start()));
    POVisualMediaFileRenderer::render(clipTime, mediaTime, info);
}

std::shared_ptr<POIMFileBitmap> POIMFileBitmap::create(std::shared_ptr<VtMediaLib::AbstractIMFile const> clip,
                                                       std::shared_ptr<SharedCGLData> sharedData,
                                                       std::shared_ptr<VisualTrackCachedData> trackData) {
    auto impl =
        std::make_shared<POIMFileBitmapImpl>(std::move(clip), std::move(sharedData), std::move(trackData));
    // Initialisation is a separate step that must come before wrapping; if it throws, no render
    // object is returned.
    impl->init();
    return std::shared_ptr<POIMFileBitmap>(new POIMFileBitmap(std::move(impl)));
}

void POIMFileBitmap::render(long long clipTime, std::shared_ptr<FBOContext const> const&,
                            ProjectRenderInfo const& info) {
    m_impl->render(clipTime, info);
}

void POIMFileBitmap::prepareToExitRendering() {
    m_impl->prepareToExitRendering();
}

std::shared_ptr<GenericTexture> POIMFileBitmap::textureAtTime(long long clipTime) {
    return m_impl->textureAtTime(clipTime);
}

VtMediaLib::Quad POIMFileBitmap::modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                                           long long clipTime) const {
    return m_impl->modifiedHitTestQuadAtTime(quad, clipTime);
}

} // namespace VtRenderLib
