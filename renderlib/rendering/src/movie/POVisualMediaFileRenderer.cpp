/*
 * Keeps a texture extractor matched to the clip's file and draws the clip from it. Model
 * notifications raise flags: render and textureAtTime take up a changed source through
 * syncWithSource, while a changed crop waits for render to pass it to the effects. Until init has
 * run the first sync the renderer counts as offline and draws nothing. A render goes from
 * extraction to crop, effects, quad and cursor, each step using what the one before left in the
 * coordinates and effect parameters. The const queries work from the same state and extract no
 * picture.
 */
#include "rendering/movie/POVisualMediaFileRenderer.h"

#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/VMFile.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/cursor/POCursorRenderer.h"
#include "rendering/effects/ExoQuadEffectManager.h"
#include "rendering/effects/VisualEffectRenderer.h"
#include "rendering/shaders/SharedCGLData.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace VtRenderLib {

namespace {

// The constructor, the destructor and the crop test all count with this, so what is attached is
// also what is detached and tested.
constexpr int kCropComponents = 4;

// The crop may remove more than the picture; the cropped box is then turned inside out, which its
// unsigned width and height would hide.
bool leavesNoPixels(TextureCoordinates const& cropped, bool flipped) {
    float const width = cropped.x3() - cropped.x0();
    // A flipped picture has its y0 above its y1, so the difference is turned round to stay
    // positive while pixels remain. Flipped from 1080 to 0 gives 1080; cropped by 600 at both ends
    // it runs from 480 to 600 and gives -120, which counts as empty.
    float const height = flipped ? cropped.y0() - cropped.y1() : cropped.y1() - cropped.y0();
    return width <= 0 || height <= 0;
}

} // namespace

// Members are initialised in the order the header declares them. The clip is moved first, so the
// later initialisers read m_clip; sharedData and trackData are moved only after the effect objects
// were given them. Reordering the fields would hand out emptied pointers.
template <class M, class S>
POVisualMediaFileRenderer<M, S>::POVisualMediaFileRenderer(std::shared_ptr<M const> clip,
                                                           std::shared_ptr<SharedCGLData> sharedData,
                                                           std::shared_ptr<VisualTrackCachedData> trackData)
    : m_clip(std::move(clip)),
      m_effectRenderer(std::make_shared<VisualEffectRenderer>(sharedData, m_clip, trackData)),
      m_exoQuadEffectManager(std::make_unique<ExoQuadEffectManager>(sharedData, m_clip)),
      m_sharedData(std::move(sharedData)), m_trackData(std::move(trackData)) {
    auto const crop = m_clip->geometryCropParam();
    for (int i = 0; i < kCropComponents; ++i)
        crop->at(i)->attach(this);
}

// The clip is shared and can outlive this renderer, so its crop parameters must not keep the
// address of a destroyed observer.
template <class M, class S> POVisualMediaFileRenderer<M, S>::~POVisualMediaFileRenderer() {
    auto const crop = m_clip->geometryCropParam();
    for (int i = 0; i < kCropComponents; ++i)
        crop->at(i)->detach(this);
}

template <class M, class S> void POVisualMediaFileRenderer<M, S>::init() {
    // Dropped before the new source is looked up, so a clip without a source is left with no
    // observer of an earlier one.
    m_sourceObserver.reset();
    if (auto source = m_clip->source())
        m_sourceObserver = std::make_unique<SubObserver<POVisualMediaFileRenderer, VtMediaLib::Source const>>(
            this, &POVisualMediaFileRenderer::sourceChanged, std::move(source));
    // The cast yields null for a clip that is not a screen recording; m_cursorRenderer then stays
    // empty, which is what drawsCursor reports.
    if (auto screen = VtMediaLib::crossPointerCast<S const>(m_clip))
        m_cursorRenderer = POCursorRenderer::create(m_clip, screen, m_sharedData);
    syncWithSource();
}

template <class M, class S> bool POVisualMediaFileRenderer<M, S>::sourceIsOnline() const {
    auto const source = m_clip->source();
    return source && source->isOnline();
}

// Offline, the extractor and scale of the last successful sync stay in place, so callers must test
// m_offline or the source and not just the handle.
template <class M, class S> void POVisualMediaFileRenderer<M, S>::syncWithSource() {
    if (sourceIsOnline()) {
        float const width = m_clip->width(0);
        float const height = m_clip->height(0);
        m_textureScale = 1.0f;
        // A picture that fits takes the texture limit as it is without asking the driver for it.
        if (!VtRenderLibLimits::fitsRenderTexture(std::max(width, height))) {
            auto const limit = static_cast<float>(VtRenderLibLimits::renderTextureSize());
            // One factor for both sides keeps the proportions, and the cap at 1 prevents
            // enlarging. With a limit of 8192, a 16384 x 4096 clip gets min(0.5, 1) = 0.5 and is
            // decoded at 8192 x 2048.
            m_textureScale = std::min(std::min(limit / width, 1.0f), std::min(limit / height, 1.0f));
        }
        // The new handle first: a file that stays the same keeps its decoder.
        m_textureExtractor = m_trackData->textureExtractorCache()->acquire(
            m_clip->fileName(), m_sharedData, static_cast<int>(width * m_textureScale),
            static_cast<int>(height * m_textureScale));
        m_offline = false;
    } else {
        m_offline = true;
    }
    // Cleared last: if acquiring the extractor throws, a pending request stays pending and the
    // next render tries again.
    m_resyncPending = false;
}

template <class M, class S>
void POVisualMediaFileRenderer<M, S>::render(long long clipTime, VtMediaLib::RationalTime const& mediaTime,
                                             ProjectRenderInfo const& info) {
    // Whatever this render draws or leaves out, the frame is cleared or covered once it is done.
    struct SettledOnExit {
        // Null when no clear was held back. The exchange below empties the member, so a held clear
        // serves one render, and the destructor settles it on early returns and exceptions too.
        POVisualMediaUtil::HeldBackClear* clear;
        ~SettledOnExit() {
            if (clear)
                clear->settle();
        }
    } const heldBackClear{std::exchange(m_heldBackClear, nullptr)};
    // Comes before the offline test, so a source that has come back is drawn in this very render.
    if (m_resyncPending)
        syncWithSource();
    if (m_offline)
        return;
    if (!sourceIsOnline()) {
        // Once set, this stays until a source notification leads to another sync; the source being
        // online again is not enough by itself.
        m_offline = true;
        return;
    }
    MovieTextureExtractor& extractor = m_textureExtractor->extractor();
    // Changed for this clip: the picture may be one another clip of the file had written already.
    bool const frameChanged = m_textureExtractor->extractFrameAtTime(mediaTime, true);
    TextureCoordinates coordinates = extractor.textureCoordinates();
    // Scaled and truncated exactly as in syncWithSource, so the crop is worked out in the pixel
    // size the extractor was asked for.
    auto const textureWidth = static_cast<int>(m_clip->width(0) * m_textureScale);
    auto const textureHeight = static_cast<int>(m_clip->height(0) * m_textureScale);
    coordinates = POVisualMediaUtil::getAlignedCroppedCoordinates(m_clip, coordinates, clipTime, textureWidth,
                                                                  textureHeight);
    // Returning here leaves m_cropChanged set, so the next render that does draw still tells the
    // effects about the new crop.
    if (leavesNoPixels(coordinates, extractor.textureIsFlipped()))
        return;

    TextureEffectParams params(m_textureScale, 0, 0);
    params.setCoordinates(coordinates);
    VisualEffectCursorSideEffects sideEffects;
    // Without effects the picture may go straight to the frame, never into the texture.
    PixelBuffer const* const notInTexture = VisualEffectRenderer::effectsAtMediaTime(m_clip, clipTime).empty()
                                                ? extractor.pictureNotInTexture()
                                                : nullptr;
    GLuint const picture = notInTexture ? extractor.textureNameAsItIs() : extractor.textureName();
    // A colour adjustment alone is drawn by the quad itself: one pass over the pixels shown rather
    // than one over the whole picture and the quad after it.
    std::optional<ColourAdjustmentPositions> adjustment;
    // A picture kept out of the texture has no effects at all, so there is no adjustment to look
    // for in that case.
    if (!notInTexture && extractor.textureTarget() == GL_TEXTURE_RECTANGLE_ARB &&
        !extractor.textureIsFlipped() &&
        POVisualMediaUtil::drawsColourAdjustmentWithTheQuad(picture, coordinates, m_sharedData->shaders(),
                                                            m_exoQuadEffectManager->exoQuadEffectList()))
        adjustment = m_effectRenderer->colourAdjustmentDrawnWithTheQuad(clipTime);
    // With an adjustment the texture remains the extracted picture and sideEffects keeps its
    // defaults. Otherwise applyEffects may return another texture and is told whether its input
    // differs from last time.
    unsigned int const texture =
        adjustment ? picture
                   : m_effectRenderer->applyEffects(picture, &params, frameChanged || m_cropChanged, clipTime,
                                                    &sideEffects);
    // The manager is told only when the side effects differ from those of the last drawing, not at
    // every frame.
    if (sideEffects != m_lastCursorSideEffects) {
        m_lastCursorSideEffects = sideEffects;
        m_exoQuadEffectManager->effectSourceUpdated();
    }
    // Cleared only after applyEffects has had the chance to see it.
    m_cropChanged = false;
    // Must follow applyEffects, which receives params by pointer and may change the media scales
    // read here.
    VtMediaLib::TransformMatrix const model = POVisualMediaUtil::openGLTransformAtTime(
        m_clip, clipTime, params.mediaScaleX(), params.mediaScaleY(), params.mediaScaleZ());
    // The frame itself, when no effect replaced it, is as opaque as the movie's pictures.
    bool const opaque = texture == picture && extractor.textureTarget() == GL_TEXTURE_RECTANGLE_ARB &&
                        extractor.textureIsOpaque();
    // The untextured pixels are offered only if no effect replaced the picture. The callback calls
    // textureName for its effect, not its result: it puts the picture into the texture should the
    // quad need it there after all.
    POVisualMediaUtil::PictureShortcuts const shortcuts{texture == picture ? notInTexture : nullptr,
                                                        [&extractor] { extractor.textureName(); },
                                                        heldBackClear.clear, adjustment};
    POVisualMediaUtil::renderCroppedQuad(m_clip, clipTime, texture, params, m_sharedData->shaders(), model,
                                         info, m_exoQuadEffectManager->exoQuadEffectList(), opaque,
                                         &shortcuts);
    // The cursor goes over the picture, so a clear still outstanding has to happen before it. The
    // guard settles again on exit, so settle must tolerate repeated calls.
    if (heldBackClear.clear)
        heldBackClear.clear->settle();
    if (m_cursorRenderer)
        m_cursorRenderer->render(clipTime, coordinates, sideEffects, true);
}

template <class M, class S>
bool POVisualMediaFileRenderer<M, S>::drawsFilePictureAsItIs(long long clipTime, int canvasWidth,
                                                             int canvasHeight) const {
    // While a flag is pending, the scale, extractor or crop may be out of date, so the answer is
    // no until a render has caught up.
    if (m_offline || m_resyncPending || m_cropChanged || !sourceIsOnline() || m_textureScale != 1.0)
        return false;
    // An odd side puts the picture's centre between two pixels; the canvas's even sides do not.
    if (canvasWidth <= 0 || canvasHeight <= 0 || canvasWidth % 2 != 0 || canvasHeight % 2 != 0)
        return false;
    VtMediaLib::SafeRational const time(clipTime);
    // Time 0 gave the decoding size and the clip time gives the drawn size; both must equal the
    // canvas. A clip of 1920 x 1080 at time 0 but 1280 x 720 at this time is refused on a 1920 x
    // 1080 canvas.
    if (m_clip->width(time) != float(canvasWidth) || m_clip->height(time) != float(canvasHeight) ||
        m_clip->width(VtMediaLib::SafeRational(0)) != float(canvasWidth) ||
        m_clip->height(VtMediaLib::SafeRational(0)) != float(canvasHeight))
        return false;
    if (!VisualEffectRenderer::effectsAtMediaTime(m_clip, clipTime).empty())
        return false;
    auto const crop = m_clip->geometryCropParam();
    for (int i = 0; i < kCropComponents; ++i) {
        if (m_clip->parameterValueAtTime(crop->at(i), time) != 0.0)
            return false;
    }
    if (m_clip->transformedDoubleParameterValueAtTime(m_clip->opacity(), time) != 1.0)
        return false;
    // The comparison is exact: the smallest shift, turn or scaling makes the answer no.
    return POVisualMediaUtil::openGLTransformAtTime(m_clip, clipTime) == VtMediaLib::TransformMatrix();
}

template <class M, class S>
bool POVisualMediaFileRenderer<M, S>::coversCanvasOpaquely(long long clipTime, int canvasWidth,
                                                           int canvasHeight) const {
    // The handle is empty until a first sync has succeeded online.
    if (!m_textureExtractor || !drawsFilePictureAsItIs(clipTime, canvasWidth, canvasHeight))
        return false;
    MovieTextureExtractor const& extractor = m_textureExtractor->extractor();
    return extractor.picturesAreOpaque();
}

template <class M, class S>
std::optional<VtMediaLib::Quad>
POVisualMediaFileRenderer<M, S>::drawnWindowQuad(long long clipTime, ProjectRenderInfo const& info) const {
    // An empty result means the drawn area cannot be bounded by the picture's quad, not that
    // nothing is drawn; the source's online state is not considered.
    if (m_cursorRenderer || !info.timeline() ||
        !VisualEffectRenderer::effectsAtMediaTime(m_clip, clipTime).empty())
        return std::nullopt;
    if (auto const around = m_exoQuadEffectManager->exoQuadEffectList(); around && !around->empty())
        return std::nullopt;
    return POVisualMediaUtil::windowQuad(clipTime, m_clip, info);
}

template <class M, class S>
std::shared_ptr<GenericTexture> POVisualMediaFileRenderer<M, S>::textureAtTime(long long clipTime) {
    // A source brought online (or replaced) since the last drawing is taken up here too: a clip away
    // from the playhead is not drawn, and its thumbnail is asked for as the source comes back.
    if (m_resyncPending)
        syncWithSource();
    if (m_offline || !sourceIsOnline() || !m_textureExtractor)
        return nullptr;
    MovieTextureExtractor& extractor = m_textureExtractor->extractor();
    m_textureExtractor->extractFrameAtTime(
        m_clip->toParameterTime(m_clip->opacity(), VtMediaLib::SafeRational(clipTime, 1)), true);
    TextureCoordinates const coordinates = extractor.textureCoordinates();
    // Asks for textureName rather than the name as it is, because the caller needs the picture to
    // be in the texture. The size comes from the extractor's coordinates, before any crop.
    auto texture = GenericTexture::create(static_cast<unsigned>(coordinates.width()),
                                          static_cast<unsigned>(coordinates.height()),
                                          extractor.textureName(), extractor.textureTarget());
    texture->setFlipped(extractor.textureIsFlipped() ? GenericTexture::kFlipped
                                                     : GenericTexture::kNotFlipped);
    return texture;
}

// A movie belongs to one thread at a time, so it is let go here for another thread to attach.
// Offline there is nothing to do.
template <class M, class S> void POVisualMediaFileRenderer<M, S>::prepareToExitRendering() {
    if (!m_offline && sourceIsOnline() && m_textureExtractor)
        m_textureExtractor->extractor().detachFromCurrentThreadIfNotAlready();
}

template <class M, class S>
VtMediaLib::Quad POVisualMediaFileRenderer<M, S>::modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                                                            long long clipTime) const {
    return POVisualMediaUtil::modifiedHitTestQuadAtTime(m_clip, quad, clipTime);
}

// Only a flag, and an atomic one, because the notification may come from a thread other than the
// one that renders.
template <class M, class S>
void POVisualMediaFileRenderer<M, S>::sourceChanged(std::shared_ptr<VtMediaLib::Source const> const&) {
    m_resyncPending = true;
}

template <class M, class S> void POVisualMediaFileRenderer<M, S>::observerUpdate() {
    m_cropChanged = true;
}

// The member definitions live in this source file, so a further pair of clip types needs its own
// instantiation here or its users will not link.
template class POVisualMediaFileRenderer<VtMediaLib::VMFile, VtMediaLib::ScreenVMFile>;
template class POVisualMediaFileRenderer<VtMediaLib::AbstractIMFile, VtMediaLib::ScreenIMFile>;

} // namespace VtRenderLib
