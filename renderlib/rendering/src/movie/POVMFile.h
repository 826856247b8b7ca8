// The render object of a video clip (a movie or a screen recording): draws the movie's picture
// at the clip's media time through the file renderer, which does all the work. Made by the
// visual render track for each of its video clips; called as every POVisualMedia is.
#pragma once

#include "rendering/core/POVisualMedia.h"
#include "rendering/movie/POVisualMediaFileRenderer.h"

#include <memory>
#include <optional>
#include <string>

namespace VtMediaLib {
class ScreenVMFile;
class VMFile;
} // namespace VtMediaLib

namespace VtRenderLib {

// A movie file's picture: the one shown at seconds x numerator / denominator of the file.
struct MoviePicture {
    std::string path;
    long long numerator = 0;
    long long denominator = 1;
    bool operator==(MoviePicture const&) const = default;
};

class POVMFile : public POVisualMedia {
public:
    class POVMFileImpl : public POVisualMediaFileRenderer<VtMediaLib::VMFile, VtMediaLib::ScreenVMFile> {
    public:
        using POVisualMediaFileRenderer::POVisualMediaFileRenderer;
        // The media time is the clip's parameter time at the clip time, rounded up to a tick.
        void render(long long clipTime, ProjectRenderInfo const& info);
        // The file picture render draws at the clip time, when what it draws on a w x h canvas is
        // exactly that picture: no cursor and everything drawsFilePictureAsItIs asks.
        std::optional<MoviePicture> filePictureAsItIs(long long clipTime, int canvasWidth,
                                                      int canvasHeight) const;

    private:
        long long mediaTimeAt(long long clipTime) const;
    };

    // The picture of the clip's file that the clip shows at the clip time, whatever is drawn over it.
    static MoviePicture filePictureOf(VtMediaLib::VMFile const& clip, long long clipTime);
    // Throws what opening the clip's movie throws (VtRenderLibException).
    static std::shared_ptr<POVMFile> create(std::shared_ptr<VtMediaLib::VMFile const> clip,
                                            std::shared_ptr<SharedCGLData> sharedData,
                                            std::shared_ptr<VisualTrackCachedData> trackData);

    // The framebuffer being drawn into is not needed.
    void render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& info) override;
    void prepareToExitRendering() override;
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) override;
    VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                               long long clipTime) const override;
    bool coversCanvasOpaquely(long long clipTime, int canvasWidth, int canvasHeight) const override {
        return m_impl->coversCanvasOpaquely(clipTime, canvasWidth, canvasHeight);
    }
    std::optional<VtMediaLib::Quad> drawnWindowQuad(long long clipTime,
                                                    ProjectRenderInfo const& info) const override {
        return m_impl->drawnWindowQuad(clipTime, info);
    }

    POVMFileImpl& impl() const { return *m_impl; }
    // See POVisualMediaFileRenderer::holdBackClearForNextRender.
    void holdBackClearForNextRender(POVisualMediaUtil::HeldBackClear* clear) {
        m_impl->holdBackClearForNextRender(clear);
    }
    std::optional<MoviePicture> filePictureAsItIs(long long clipTime, int canvasWidth,
                                                  int canvasHeight) const {
        return m_impl->filePictureAsItIs(clipTime, canvasWidth, canvasHeight);
    }

private:
    explicit POVMFile(std::shared_ptr<POVMFileImpl> impl) : m_impl(std::move(impl)) {}

    std::shared_ptr<POVMFileImpl> m_impl;
};

} // namespace VtRenderLib
