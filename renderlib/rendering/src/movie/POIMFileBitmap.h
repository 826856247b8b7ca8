// The render object of a bitmap image clip: the file's one picture through the file renderer,
// taken at the start of the clip's media range whatever the clip time. Clips of pictures taken
// from a screen recording also get the recorded cursor.
#pragma once

#include "rendering/movie/POIMFile.h"
#include "rendering/movie/POVisualMediaFileRenderer.h"

namespace VtMediaLib {
class ScreenIMFile;
} // namespace VtMediaLib

namespace VtRenderLib {

class POIMFileBitmap : public POIMFile {
public:
    class POIMFileBitmapImpl
        : public POVisualMediaFileRenderer<VtMediaLib::AbstractIMFile, VtMediaLib::ScreenIMFile> {
    public:
        using POVisualMediaFileRenderer::POVisualMediaFileRenderer;
        void render(long long clipTime, ProjectRenderInfo const& info);
    };

    // Throws what opening the picture throws (VtRenderLibException).
    static std::shared_ptr<POIMFileBitmap> create(std::shared_ptr<VtMediaLib::AbstractIMFile const> clip,
                                                  std::shared_ptr<SharedCGLData> sharedData,
                                                  std::shared_ptr<VisualTrackCachedData> trackData);

    // The framebuffer being drawn into is not needed.
    void render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& info) override;
    void prepareToExitRendering() override;
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) override;
    VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                               long long clipTime) const override;

    POIMFileBitmapImpl& impl() const { return *m_impl; }

private:
    explicit POIMFileBitmap(std::shared_ptr<POIMFileBitmapImpl> impl) : m_impl(std::move(impl)) {}

    std::shared_ptr<POIMFileBitmapImpl> m_impl;
};

} // namespace VtRenderLib
