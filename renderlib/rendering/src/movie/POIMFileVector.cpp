/*
 * Turns a PDF page into a texture and draws that as the clip's quad. Each render first handles a
 * pending source change, then splits the clip's scale into a part for the page's pixels and a part
 * for the drawing, brings the texture to the needed size, and runs effects and cropping on it. The
 * texture outlives single frames and is drawn again when its size or mirroring no longer fits.
 * While the source is offline nothing is drawn and no texture is given out.
 */
#include "rendering/movie/POIMFileVector.h"

#include "medialib/clipbin/Source.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "rendering/core/CGUtil.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/ExoQuadEffectManager.h"
#include "rendering/effects/VisualEffectRenderer.h"
#include "rendering/platform/CGPDFDocument.h"
#include "rendering/shaders/SharedCGLData.h"

#include <cmath>
#include <new>
#include <vector>

namespace VtRenderLib {

using Impl = POIMFileVector::POIMFileVectorImpl;

// m_clip and m_sharedData are declared ahead of the effect members and so are initialised first.
// The later initialisers read the members because the parameters have already been moved from.
Impl::POIMFileVectorImpl(std::shared_ptr<VtMediaLib::AbstractIMFile const> clip,
                         std::shared_ptr<SharedCGLData> sharedData,
                         std::shared_ptr<VisualTrackCachedData> const& trackData)
    : m_clip(std::move(clip)), m_sharedData(std::move(sharedData)),
      m_effectRenderer(std::make_shared<VisualEffectRenderer>(m_sharedData, m_clip, trackData)),
      m_exoQuadEffectManager(std::make_unique<ExoQuadEffectManager>(m_sharedData, m_clip)) {}

Impl::~POIMFileVectorImpl() {
    // The effect objects are released while the clip and shared data they were built with are
    // still held: those two members go after this body ends.
    m_exoQuadEffectManager.reset();
    m_effectRenderer.reset();
    m_texture.reset();
    m_sourceObserver.reset();
    resetPDFData();
}

void Impl::init() {
    // The old observer goes before a new one is made, so a repeated init does not leave two
    // registered. A clip without a source gets none.
    m_sourceObserver.reset();
    // The observer keeps a plain pointer to this object, which therefore has to stay at one
    // address; the deleted copy operations help to ensure that.
    if (auto source = m_clip->source())
        m_sourceObserver = std::make_unique<SubObserver<POIMFileVectorImpl, VtMediaLib::Source const>>(
            this, &POIMFileVectorImpl::sourceChanged, std::move(source));
    syncWithSource();
}

// A clip with no source counts as offline.
bool Impl::sourceIsOnline() const {
    auto const source = m_clip->source();
    return source && source->isOnline();
}

// If loading or drawing throws, m_offline and m_resyncPending keep their values, so a resync that
// fails inside render is tried again by the next one.
void Impl::syncWithSource() {
    if (sourceIsOnline()) {
        loadPDFWithFileName(m_clip->fileName());
        double openGLScale[2] = {1.0, 1.0};
        double vectorScale[2] = {1.0, 1.0};
        // The scale at clip time 0 serves for this first sizing; render and textureAtTime work it
        // out again for their own time.
        POVisualMediaUtil::calculateScalesAtTimeWithLimit(m_clip, 0, VtRenderLibLimits::renderTextureSize(),
                                                          openGLScale, vectorScale);
        updateSourceImage(vectorScale);
        m_offline = false;
    } else {
        m_offline = true;
    }
    m_resyncPending = false;
}

void Impl::loadPDFWithFileName(std::string const& path) {
    resetPDFData();
    m_document = CGPDFDocument::createWithPath(path);
    if (!m_document)
        throw VtRenderLibException("Error loading pdf doc for QTRPDFImage");
    // PDF pages are numbered from 1, so this is the first page.
    m_page = m_document->page(1);
    if (!m_page)
        throw VtRenderLibException("Error loading pdf page for QTRPDFImage");
}

void Impl::resetPDFData() {
    // The page is let go before the document it came from.
    m_page.reset();
    m_document.reset();
}

bool Impl::updateSourceImage(double const* vectorScale) {
    double const width = m_clip->width(0);
    double const height = m_clip->height(0);
    // Adding 0.5 before the cast rounds to the nearest pixel, and the sign is dropped because
    // mirroring is tracked apart: a width of 200 at scale -1.5 gives 300, and at 0.001 gives 0.
    auto const textureWidth = static_cast<long long>(std::fabs(width * vectorScale[0]) + 0.5);
    auto const textureHeight = static_cast<long long>(std::fabs(height * vectorScale[1]) + 0.5);
    // A scale that mirrors the page otherwise than the one it was drawn at needs it drawn again,
    // even at the same size.
    bool const mirroredX = vectorScale[0] < 0;
    bool const mirroredY = vectorScale[1] < 0;
    if (m_texture && m_texture->width() == textureWidth && m_texture->height() == textureHeight &&
        mirroredX == m_textureMirroredX && mirroredY == m_textureMirroredY)
        return false;
    drawContentIntoTexture(textureWidth, textureHeight, vectorScale);
    // Recorded after the drawing, so that a throw leaves the flags describing the texture still
    // held.
    m_textureMirroredX = mirroredX;
    m_textureMirroredY = mirroredY;
    return true;
}

void Impl::drawContentIntoTexture(long long width, long long height, double const* vectorScale) {
    if (width != 0 && height != 0) {
        std::vector<unsigned char> pixels;
        try {
            // Four bytes a pixel, so 300 x 200 takes 240000 bytes; the casts make the product a
            // std::size_t one. The zero fill leaves transparent whatever the page does not paint.
            pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        } catch (std::bad_alloc const&) {
            throw VtRenderLibException("Unable to allocate " + std::to_string(width) + " x " +
                                       std::to_string(height) + " pixels for a pdf page");
        }
        {
            // The context draws straight into pixels, so it must not outlive that buffer; the
            // inner block ends it before the upload.
            std::unique_ptr<CGBitmapContext> context = CGUtil::createCGBitmapContext(
                pixels.data(), static_cast<int>(width), static_cast<int>(height));
            if (!context)
                throw VtRenderLibException("Unable to draw a pdf page of " + std::to_string(width) + " x " +
                                           std::to_string(height) + " pixels");
            // Upside down, as textures take their rows bottom first, and inside the bitmap also
            // when the scale mirrors the page.
            CGContextTranslateCTM(*context, vectorScale[0] < 0 ? static_cast<double>(width) : 0.0,
                                  vectorScale[1] < 0 ? 0.0 : static_cast<double>(height));
            // For a page 100 high at scale 2 the bitmap is 200 high: y 0 lands on 200 and y 100 on
            // 0. At scale -2 there is no vertical shift, and y 0 lands on 0 and y 100 on 200.
            // Without the matching shift above, the page would fall outside the bitmap.
            CGContextScaleCTM(*context, vectorScale[0], -vectorScale[1]);
            CGContextDrawPDFPage(*context, *m_page);
        }
        updateTextureData(static_cast<unsigned>(width), static_cast<unsigned>(height), pixels.data());
    } else if (!m_texture || m_texture->width() != 1 || m_texture->height() != 1) {
        // A width or height that rounds to zero still ends in a 1 x 1 texture, so render has a
        // texture whose size and ID it can read.
        unsigned char const transparent[4] = {0, 0, 0, 0};
        updateTextureData(1, 1, transparent);
    }
}

// An existing texture object is refilled rather than replaced, so a pointer handed out earlier by
// textureAtTime refers to the new picture too.
void Impl::updateTextureData(unsigned width, unsigned height, void const* pixels) {
    if (m_texture)
        m_texture->updateTextureData(width, height, pixels);
    else
        m_texture = GenericTexture::create(width, height, pixels);
}

void Impl::render(long long clipTime, ProjectRenderInfo const& info) {
    // This comes before the offline test because syncWithSource is the one place that clears
    // m_offline.
    if (m_resyncPending)
        syncWithSource();
    if (m_offline || !sourceIsOnline()) {
        // From here the clip stays undrawn until a source notification asks for a resync, even if
        // the source reports being online again.
        m_offline = true;
        return;
    }
    double openGLScale[2] = {1.0, 1.0};
    double vectorScale[2] = {1.0, 1.0};
    POVisualMediaUtil::calculateScalesAtTimeWithLimit(
        m_clip, clipTime, VtRenderLibLimits::renderTextureSize(), openGLScale, vectorScale);
    bool const changed = updateSourceImage(vectorScale);

    // Read after updateSourceImage, which may have created or resized the texture.
    auto const textureWidth = static_cast<int>(m_texture->width());
    auto const textureHeight = static_cast<int>(m_texture->height());
    TextureEffectParams params;
    params.setCoordinatesAsBox(static_cast<float>(textureWidth), static_cast<float>(textureHeight));
    params.setMediaScaleX(openGLScale[0]);
    params.setMediaScaleY(openGLScale[1]);
    // The full box has to be set first, since the crop is worked out from the coordinates already
    // in params.
    params.setCoordinates(POVisualMediaUtil::getCroppedCoordinates(m_clip, params.coordinates(), clipTime,
                                                                   textureWidth, textureHeight));
    unsigned int const texture =
        m_effectRenderer->applyEffects(m_texture->textureID(), &params, changed, clipTime, nullptr);
    // The clip's own scale is in the page's pixels already: only what is left of it applies here.
    double const scale[3] = {params.mediaScaleX(), params.mediaScaleY(), params.mediaScaleZ()};
    // Built after applyEffects, which receives params by pointer, so the scales used are those
    // params holds once the effects have run.
    VtMediaLib::TransformMatrix const model =
        POVisualMediaUtil::openGLTransformWithScaleAtTime(m_clip, scale, clipTime);
    POVisualMediaUtil::renderCroppedQuad(m_clip, clipTime, texture, params, m_sharedData->shaders(), model,
                                         info, m_exoQuadEffectManager->exoQuadEffectList());
}

// Gives the whole page without crop or effects. It neither carries out a pending resync nor
// changes m_offline; both are left to render.
std::shared_ptr<GenericTexture> Impl::textureAtTime(long long clipTime) {
    if (m_offline || !sourceIsOnline())
        return nullptr;
    double openGLScale[2] = {1.0, 1.0};
    double vectorScale[2] = {1.0, 1.0};
    POVisualMediaUtil::calculateScalesAtTimeWithLimit(
        m_clip, clipTime, VtRenderLibLimits::renderTextureSize(), openGLScale, vectorScale);
    updateSourceImage(vectorScale);
    return m_texture;
}

// Needs just the clip, not the texture, so it answers while the source is offline as well.
VtMediaLib::Quad Impl::modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad, long long clipTime) const {
    return POVisualMediaUtil::modifiedHitTestQuadAtTime(m_clip, quad, clipTime);
}

// The flag is atomic, as the notification may come from another thread than render's. Several
// changes before a render lead to one resync.
void Impl::sourceChanged(std::shared_ptr<VtMediaLib::Source const> const&) {
    m_resyncPending = true;
}

std::shared_ptr<POIMFileVector> POIMFileVector::create(std::shared_ptr<VtMediaLib::AbstractIMFile const> clip,
                                                       std::shared_ptr<SharedCGLData> sharedData,
                                                       std::shared_ptr<VisualTrackCachedData> trackData) {
    auto impl = std::make_shared<POIMFileVectorImpl>(std::move(clip), std::move(sharedData), trackData);
    // Observing and loading wait until the object is fully built; if they throw, impl is destroyed
    // and the caller gets no render object.
    impl->init();
    return std::shared_ptr<POIMFileVector>(new POIMFileVector(std::move(impl)));
}

void POIMFileVector::render(long long clipTime, std::shared_ptr<FBOContext const> const&,
                            ProjectRenderInfo const& info) {
    m_impl->render(clipTime, info);
}

std::shared_ptr<GenericTexture> POIMFileVector::textureAtTime(long long clipTime) {
    return m_impl->textureAtTime(clipTime);
}

VtMediaLib::Quad POIMFileVector::modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                                           long long clipTime) const {
    return m_impl->modifiedHitTestQuadAtTime(quad, clipTime);
}

} // namespace VtRenderLib
