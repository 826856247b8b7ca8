#include "rendering/movie/POVMFile.h"

#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/VMFile.h"

#include <cmath>

namespace VtRenderLib {

void POVMFile::POVMFileImpl::render(long long clipTime, ProjectRenderInfo const& info) {
    VtMediaLib::RationalTime const parameterTime =
        clip()->toParameterTime(clip()->opacity(), VtMediaLib::SafeRational(clipTime, 1));
    auto const mediaTime = static_cast<long long>(std::ceil(parameterTime.asDouble()));
    POVisualMediaFileRenderer::render(clipTime, mediaTime, info);
}

std::shared_ptr<POVMFile> POVMFile::create(std::shared_ptr<VtMediaLib::VMFile const> clip,
                                           std::shared_ptr<SharedCGLData> sharedData,
                                           std::shared_ptr<VisualTrackCachedData> trackData) {
    auto impl = std::make_shared<POVMFileImpl>(std::move(clip), std::move(sharedData), std::move(trackData));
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
