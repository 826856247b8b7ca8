// The render object of a PDF image clip: the document's first page rasterised into a texture at
// the scale the clip is shown at (within the texture limit, the rest of the scale applied when
// drawing), so that the page stays sharp at any zoom, and drawn as the clip's quad after the
// clip's effects. The page is drawn again only when the size it needs changes. Made on the main
// thread; render and textureAtTime on the render thread with the drawing context current; the
// source's notifications only set a flag that the next render reads.
#pragma once

#include "rendering/core/SubObserver.h"
#include "rendering/movie/POIMFile.h"

#include <atomic>
#include <memory>
#include <string>

namespace VtMediaLib {
class Source;
} // namespace VtMediaLib

namespace VtRenderLib {

class CGPDFDocument;
class CGPDFPage;
class ExoQuadEffectManager;
class VisualEffectRenderer;

class POIMFileVector : public POIMFile {
public:
    class POIMFileVectorImpl {
    public:
        POIMFileVectorImpl(std::shared_ptr<VtMediaLib::AbstractIMFile const> clip,
                           std::shared_ptr<SharedCGLData> sharedData,
                           std::shared_ptr<VisualTrackCachedData> const& trackData);
        ~POIMFileVectorImpl();
        POIMFileVectorImpl(POIMFileVectorImpl const&) = delete;
        POIMFileVectorImpl& operator=(POIMFileVectorImpl const&) = delete;

        // Throws VtRenderLibException "Error loading pdf doc for QTRPDFImage" or "Error loading
        // pdf page for QTRPDFImage".
        void init();
        void syncWithSource();
        void render(long long clipTime, ProjectRenderInfo const& info);
        std::shared_ptr<GenericTexture> textureAtTime(long long clipTime);
        VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad, long long clipTime) const;
        void sourceChanged(std::shared_ptr<VtMediaLib::Source const> const& source);

        void loadPDFWithFileName(std::string const& path);
        void resetPDFData();
        // Draws the page again when the texture it needs for the vector scale (two factors) is
        // not the one there is, in size or in mirroring; whether it did.
        bool updateSourceImage(double const* vectorScale);
        void drawContentIntoTexture(long long width, long long height, double const* vectorScale);
        void updateTextureData(unsigned width, unsigned height, void const* pixels);

        std::shared_ptr<GenericTexture> const& texture() const { return m_texture; }
        bool isOffline() const { return m_offline; }

    private:
        bool sourceIsOnline() const;

        std::shared_ptr<VtMediaLib::AbstractIMFile const> m_clip;
        std::shared_ptr<SharedCGLData> m_sharedData;
        std::unique_ptr<SubObserver<POIMFileVectorImpl, VtMediaLib::Source const>> m_sourceObserver;
        std::shared_ptr<GenericTexture> m_texture;
        std::shared_ptr<CGPDFDocument> m_document;
        std::shared_ptr<CGPDFPage const> m_page;
        std::shared_ptr<VisualEffectRenderer> m_effectRenderer;
        std::unique_ptr<ExoQuadEffectManager> m_exoQuadEffectManager;
        bool m_offline = true;
        std::atomic<bool> m_resyncPending{false};
        // How the texture's page is mirrored.
        bool m_textureMirroredX = false;
        bool m_textureMirroredY = false;
    };

    // Throws what init throws.
    static std::shared_ptr<POIMFileVector> create(std::shared_ptr<VtMediaLib::AbstractIMFile const> clip,
                                                  std::shared_ptr<SharedCGLData> sharedData,
                                                  std::shared_ptr<VisualTrackCachedData> trackData);

    // The framebuffer being drawn into is not needed.
    void render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& info) override;
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) override;
    VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                               long long clipTime) const override;

    POIMFileVectorImpl& impl() const { return *m_impl; }

private:
    explicit POIMFileVector(std::shared_ptr<POIMFileVectorImpl> impl) : m_impl(std::move(impl)) {}

    std::shared_ptr<POIMFileVectorImpl> m_impl;
};

} // namespace VtRenderLib
