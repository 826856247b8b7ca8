/*
 * Draws a clip inside a device picture: the picture is scaled until its transparent hole covers
 * the clip, then black, the clip and the picture are drawn over one another into the framebuffer.
 * applyEffect first brings the frame texture and m_hole up to date, then takes one of two paths.
 * Ordinary media gets an output the size of the scaled picture; a callout gets one padded so that
 * the hole sits in the centre. Measured holes and the callouts' bounding rectangles live in two
 * tables shared by all instances under one mutex.
 */
#include "rendering/effects/POEffectFrame.h"

#include "medialib/datatypes/Color.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/VisualEffectCursorSideEffect.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/platform/CGImage.h"
#include "rendering/shaders/AntialiasingShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"
#include "rendering/shaders/SharedCGLData.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <vector>

namespace VtRenderLib {

namespace {

using VtMediaLib::Rect;

// Orders by ownership, not by address, so a key keeps its place in the map after its effect is
// destroyed.
struct WeakEffectLess {
    bool operator()(std::weak_ptr<VtMediaLib::Effect const> const& a,
                    std::weak_ptr<VtMediaLib::Effect const> const& b) const {
        return a.owner_before(b);
    }
};

// Shared by the render threads of every open project.
std::mutex s_tablesMutex;
// Keyed by the result of imageName. Entries are neither replaced nor removed, so a picture is
// measured once per process, and a zero hole is remembered in the same way.
std::map<std::string, POEffectFrame::CachedImageInfo> s_cashedImageInfoForFileMap;
std::map<std::weak_ptr<VtMediaLib::Effect const>, Rect<int>, WeakEffectLess>
    s_currentFrameEffectBoundingRects;

void setBox(TextureEffectParams* params, float width, float height, bool flipped) {
    if (flipped)
        params->setCoordinatesAsFlippedBox(width, height);
    else
        params->setCoordinatesAsBox(width, height);
}

void drawBlackBackground(Rect<float> const& hole) {
    // Reaches 4 pixels past the hole on each side, so the half-transparent texels at the picture's
    // inner edge blend with black. A 100 x 50 hole at (10, 20) gives 108 x 58 at (6, 16).
    OpenGLUtil::fillRect(Rect<float>(hole.x() - 4, hole.y() - 4, hole.width() + 8, hole.height() + 8),
                         VtMediaLib::Color(0, 0, 0, 255));
}

void drawScaledMediaWithOffset(unsigned int texture, float mediaWidth, float mediaHeight,
                               Rect<float> const& target) {
    ScopedBindTexture bound(GL_TEXTURE_RECTANGLE_ARB, texture);
    TextureCoordinates source;
    // The source is cut to whole texels while the target keeps its size: a width of 640.5 reads
    // 640 texels.
    source.setAsBox(std::trunc(mediaWidth), std::trunc(mediaHeight));
    OpenGLUtil::renderRect(source, target);
}

} // namespace

POEffectFrame::POEffectFrame(std::shared_ptr<Shaders> shaders,
                             std::shared_ptr<VisualTrackCachedData> cachedData)
    : POShaderEffect(std::move(shaders)), m_cachedData(std::move(cachedData)) {}

POEffectFrame::~POEffectFrame() = default;

// The result is both the key of the hole table and the file name without its extension. Only the
// types listed in turns follow the orientation, and for them only the value 1 gives Horizontal;
// the rest are Vertical whatever the parameter says.
std::string POEffectFrame::imageName(std::string const& frameType, int orientation, int inputWidth) {
    using VtMediaLib::EffectDef;
    bool const turns =
        frameType == EffectDef::frameEffectiPhone4 || frameType == EffectDef::frameEffectiPhone4White ||
        frameType == EffectDef::frameEffectiPad2 || frameType == EffectDef::frameEffectiPad2White;
    std::string const word = turns && orientation == 1 ? "Horizontal" : "Vertical";
    std::string name = frameType + "_" + word;
    if (frameType == EffectDef::frameEffectMacBookPro_2010 ||
        frameType == EffectDef::frameEffectMacBookAir_2010)
        name += inputWidth > 350 ? "_2048" : "_350";
    return name;
}

// Walks from the middle texel along the middle row and the middle column only, so the hole has to
// be a rectangle around the picture's middle. A direction without an opaque texel ends at the
// picture's border.
Rect<float> POEffectFrame::findHole(signed char const* alpha, int rowBytes, int height, bool flipped) {
    int const midRow = static_cast<int>(height * 0.5);
    int const midX = static_cast<int>(rowBytes * 0.5);
    // 127 is the largest signed byte, which is full alpha in a GL_BYTE readback. Anything less,
    // such as a smoothed edge, still counts as hole.
    auto const opaque = [&](int x, int y) { return alpha[static_cast<size_t>(y) * rowBytes + x] == 127; };
    // From the middle outwards in steps of `step` up to `end` (excluded): the first opaque texel, else end.
    auto const firstOpaque = [](int from, int end, int step, auto const& opaqueAt) {
        for (int i = from; step > 0 ? i < end : i > end; i += step)
            if (opaqueAt(i))
                return i;
        return end;
    };
    auto const inMidRow = [&](int x) { return opaque(x, midRow); };
    auto const inMidColumn = [&](int y) { return opaque(midX, y); };
    int const left = firstOpaque(midX, -1, -1, inMidRow);
    int const right = firstOpaque(midX, rowBytes, 1, inMidRow);
    int const top = firstOpaque(midRow, -1, -1, inMidColumn);
    int const bottom = firstOpaque(midRow, height, 1, inMidColumn);
    // With 100 rows and opaque ones met at top 9 and bottom 90, y is 10 counted from the first
    // row, or 11 counted from the last when flipped. The height is 79 both ways, and both describe
    // rows 10 to 88 of the array.
    float const y = flipped ? static_cast<float>(height - bottom + 1) : static_cast<float>(top + 1);
    return Rect<float>(static_cast<float>(left + 1), y, static_cast<float>(right - left - 2),
                       static_cast<float>(bottom - top - 2));
}

double POEffectFrame::calculateGPULimitScalingFactor(int a, int b) {
    double const limit = VtRenderLibLimits::renderTextureSize();
    int const largest = std::max(a, b);
    // One factor for both sides keeps the proportions, and it never enlarges. Were the limit 4096,
    // 8192 x 2048 would give 0.5 and become 4096 x 1024.
    return largest > limit ? limit / largest : 1.0;
}

Rect<int> POEffectFrame::boundingRectForEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    std::lock_guard<std::mutex> lock(s_tablesMutex);
    auto const found = s_currentFrameEffectBoundingRects.find(effect);
    // Only the callout path fills this table, so a zero rectangle means that no callout has been
    // drawn with the effect yet.
    return found == s_currentFrameEffectBoundingRects.end() ? Rect<int>(0, 0, 0, 0) : found->second;
}

unsigned int POEffectFrame::applyEffect(unsigned int inputTexture,
                                        std::shared_ptr<MultiTextureFBO> const& fbo,
                                        std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                                        std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const&,
                                        TextureEffectParams* params, long long time,
                                        std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                                        VisualEffectCursorSideEffect* sideEffect) {
    auto const media = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(parametric);
    auto const sharedData = std::make_shared<SharedCGLData>(fbo->cglContextObj(), fbo->cglPixelFormatObj());
    resetFrameImageTexture(media, effect, sharedData, *params);
    // Has to come before either drawing path, since both divide by the hole's sides. The input
    // goes back with params untouched, so the clip is drawn as if it had no frame.
    if (!m_frameTexture || m_frameTexture->extractor().textureName() == 0 || m_hole.width() == 0 ||
        m_hole.height() == 0)
        return inputTexture;
    if (std::dynamic_pointer_cast<VtMediaLib::Callout const>(media))
        return renderEffectOnCallout(inputTexture, fbo, params, time, media, effect);
    return renderEffectOnMedia(inputTexture, fbo, params, sideEffect);
}

void POEffectFrame::resetFrameImageTexture(std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                           std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                                           std::shared_ptr<SharedCGLData> const& sharedData,
                                           TextureEffectParams const& params) {
    using VtMediaLib::EffectDef;
    std::string const type = VisualEffectUtil::valueForGenericEffectParameterName<std::string>(
        media, effect, 0, EffectDef::frameEffect_frameTypeParameterName);
    int const orientation = VisualEffectUtil::valueForGenericEffectParameterName<int>(
        media, effect, 0, EffectDef::frameEffect_OrientationParameterName);
    std::string const name = imageName(type, orientation, static_cast<int>(params.coordinates().width()));

    // Held to the end of the method, through file reading and texture readback: another render
    // thread that needs the same picture waits and then finds it measured. Nothing called from
    // here on may lock s_tablesMutex again.
    std::unique_lock<std::mutex> lock(s_tablesMutex);
    auto const cached = s_cashedImageInfoForFileMap.find(name);
    bool const known = cached != s_cashedImageInfoForFileMap.end();
    int width = 0, height = 0;
    std::string path;
    if (known) {
        width = cached->second.width;
        height = cached->second.height;
        path = cached->second.path;
    } else {
        path = (VtBase::platform::resourcesDirectory() / (name + ".png")).string();
        std::shared_ptr<CGImage const> const image = CGImage::createFromFile(path);
        if (!image) {
            // Stored with no hole: the clip passes through, and the message comes once.
            VtLog::warn("FrameEffect: no device picture \"", name, "\" at ", path,
                        "; the clip is shown without a frame");
            s_cashedImageInfoForFileMap.emplace(name, CachedImageInfo(0, 0, Rect<float>(0, 0, 0, 0), path));
            m_frameTexture.reset();
            // Goes together with the texture: if the old path stayed, a return to that picture
            // would find it equal below and leave m_frameTexture null.
            m_imagePath.clear();
            m_hole = Rect<float>(0, 0, 0, 0);
            return;
        }
        width = image->width();
        height = image->height();
    }
    // The type and orientation are read for every frame, but a texture is acquired only when they
    // lead to another picture.
    if (path != m_imagePath) {
        m_frameTexture = m_cachedData->textureExtractorCache()->acquire(path, sharedData, width, height);
        m_frameTexture->extractor().extractFrameAtTime(0, true);
        m_imagePath = path;
    }
    // The scan reads the texture filled just above, so it cannot come earlier. Later frames and
    // other instances take the hole from the table without a readback.
    if (!known) {
        m_hole = scanHole();
        s_cashedImageInfoForFileMap.emplace(name, CachedImageInfo(width, height, m_hole, path));
    } else {
        m_hole = cached->second.hole;
    }
}

Rect<float> POEffectFrame::scanHole() const {
    MovieTextureExtractor const& extractor = m_frameTexture->extractor();
    if (extractor.textureName() == 0)
        return Rect<float>(0, 0, 0, 0);
    TextureCoordinates const coordinates = extractor.textureCoordinates();
    int const w = static_cast<int>(coordinates.width());
    int const h = static_cast<int>(coordinates.height());
    GLint alignment = 0;
    // OpenGL pads each row it writes to this alignment, and the buffer must have room for it. A
    // width of 101 with alignment 4 gives rows of (101 / 4 + 1) * 4 = 104 bytes; unpadded, the
    // readback would run past the end.
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    int rowBytes = w;
    if (alignment != 0 && w % alignment != 0)
        rowBytes = (w / alignment + 1) * alignment;
    std::vector<signed char> alpha(static_cast<size_t>(rowBytes) * h, 0);
    ScopedBindTexture bound(GL_TEXTURE_RECTANGLE_ARB, extractor.textureName());
    // Empties the queue of errors left by earlier calls, so the check after the readback reports
    // on the readback alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_ALPHA, GL_BYTE, alpha.data());
    if (GLenum const error = glGetError(); error != GL_NO_ERROR) {
        VtLog::error("Error getting texture pixels. Unable to calculate frame hole: error is '",
                     reinterpret_cast<char const*>(gluErrorString(error)), "'");
        return Rect<float>(0, 0, 0, 0);
    }
    // The hole is found in rows counted from the picture's top, however the texture keeps them, so
    // that a device picture gives one hole.
    if (!coordinates.textureIsFlipped()) {
        for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(alpha.begin() + static_cast<std::ptrdiff_t>(top) * rowBytes,
                             alpha.begin() + static_cast<std::ptrdiff_t>(top + 1) * rowBytes,
                             alpha.begin() + static_cast<std::ptrdiff_t>(bottom) * rowBytes);
    }
    return findHole(alpha.data(), rowBytes, h, true);
}

unsigned int POEffectFrame::renderEffectOnMedia(unsigned int inputTexture,
                                                std::shared_ptr<MultiTextureFBO> const& fbo,
                                                TextureEffectParams* params,
                                                VisualEffectCursorSideEffect* sideEffect) {
    // Read before setBox overwrites params with the output's size; the input texture is still
    // sampled with the old one.
    float const mW = params->coordinates().width();
    float const mH = params->coordinates().height();
    bool const flipped = params->coordinates().textureIsFlipped();
    // The larger ratio makes the hole cover the clip on both axes. A 1280 x 720 clip and a 400 x
    // 300 hole give 3.2 and 2.4, so the hole becomes 1280 x 960 and black shows for 120 pixels
    // above and below the clip.
    double const s = std::max(std::trunc(mH) / m_hole.height(), std::trunc(mW) / m_hole.width());
    Rect<double> const sh(m_hole.x() * s, m_hole.y() * s, m_hole.width() * s, m_hole.height() * s);
    TextureCoordinates frameCoordinates = m_frameTexture->extractor().textureCoordinates();
    auto const fW = static_cast<float>(frameCoordinates.width() * s);
    auto const fH = static_cast<float>(frameCoordinates.height() * s);
    double const g = calculateGPULimitScalingFactor(static_cast<int>(fW), static_cast<int>(fH));
    int const outW = static_cast<int>(std::floor(fW * g + 0.5));
    int const outH = static_cast<int>(std::floor(fH * g + 0.5));
    // Leaves before params or the framebuffer is touched, so the caller can go on with the input
    // as it was.
    if (outW == 0 || outH == 0) {
        VtLog::error("Something went horribly wrong grabbing a framing effect");
        return inputTexture;
    }
    setBox(params, static_cast<float>(outW), static_cast<float>(outH), flipped);
    fbo->updateTextures(static_cast<unsigned>(outW), static_cast<unsigned>(outH));
    ScopedBasicOrthoState ortho(outW, outH);
    ScopedMultiTextureFBOBinder binder(fbo);
    fbo->swapTextures(nullptr);
    Rect<float> oh(static_cast<float>(sh.x() * g), static_cast<float>(sh.y() * g),
                   static_cast<float>(sh.width() * g), static_cast<float>(sh.height() * g));
    // The hole was measured for one row order, so it is mirrored for the other: in an output 1000
    // high, y 100 with height 300 becomes 600.
    if (flipped)
        oh = Rect<float>(oh.x(), outH - (oh.y() + oh.height()), oh.width(), oh.height());
    drawBlackBackground(oh);
    auto const mW2 = static_cast<float>(mW * g);
    auto const mH2 = static_cast<float>(mH * g);
    // Whole pixels, and the same offsets serve the side effect below, so its centre agrees with
    // where the clip was really drawn.
    int const offX = static_cast<int>(oh.x() + (oh.width() - mW2) * 0.5);
    int const offY = static_cast<int>(oh.y() + (oh.height() - mH2) * 0.5);
    drawScaledMediaWithOffset(inputTexture, mW, mH,
                              Rect<float>(static_cast<float>(offX), static_cast<float>(offY), mW2, mH2));
    {
        // Turns only this local copy, so that the picture's rows run the same way as the output's.
        if (flipped)
            frameCoordinates.flipYCoordinates();
        ScopedBindTexture bound(GL_TEXTURE_RECTANGLE_ARB, m_frameTexture->extractor().textureName());
        ScopedShader shader(shaders().antialiasingShader());
        OpenGLUtil::renderRect(frameCoordinates,
                               Rect<float>(0, 0, static_cast<float>(outW), static_cast<float>(outH)));
    }
    // The largest scale at which the whole framed output still fits the clip's former size. A 1280
    // x 720 clip in a 1600 x 1200 output gives 0.8 and 0.6, so 0.6, at which the output measures
    // 960 x 720.
    float const m = std::min(mW / static_cast<float>(outW), mH / static_cast<float>(outH));
    params->appendMediaScaleX(m);
    params->appendMediaScaleY(m);
    if (sideEffect) {
        // Distance from the output's centre to the clip's centre. An output 1600 wide with a clip
        // 1280 wide at 200 gives 840 - 800 = 40, passed on as 24 at a scale of 0.6. The vertical
        // part changes sign for flipped rows.
        double const cx = (offX + mW2 * 0.5) - outW * 0.5;
        double cy = (offY + mH2 * 0.5) - outH * 0.5;
        if (flipped)
            cy = -cy;
        sideEffect->setCenterOffsetAndScale(cx * m, cy * m, m);
    }
    return fbo->destTextureID();
}

unsigned int
POEffectFrame::renderEffectOnCallout(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                                     TextureEffectParams* params, long long time,
                                     std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                     std::shared_ptr<VtMediaLib::GenericEffect const> const& effect) {
    float const mW = params->coordinates().width();
    float const mH = params->coordinates().height();
    bool const flipped = params->coordinates().textureIsFlipped();
    double const s = std::max(std::trunc(mH) / m_hole.height(), std::trunc(mW) / m_hole.width());
    Rect<double> const sh(m_hole.x() * s, m_hole.y() * s, m_hole.width() * s, m_hole.height() * s);
    TextureCoordinates frameCoordinates = m_frameTexture->extractor().textureCoordinates();
    int const fW = static_cast<int>(frameCoordinates.width() * s);
    int const fH = static_cast<int>(frameCoordinates.height() * s);
    // Widths of the picture's border around the scaled hole. The far sides are what remains of the
    // whole, so border and hole add up to fW and fH exactly in spite of truncation.
    int const top = static_cast<int>(sh.y());
    int const bottom = fH - top - static_cast<int>(sh.height());
    int const left = static_cast<int>(sh.x());
    int const right = fW - left - static_cast<int>(sh.width());
    // Pads the thinner side until both borders match. With fW 400, left 30 and right 50 the total
    // is 420: 50 on each side of a hole 320 wide.
    int const totalW = fW + std::abs(left - right);
    int const totalH = fH + std::abs(top - bottom);
    double const g = calculateGPULimitScalingFactor(totalW, totalH);
    // Undoes the shrinking to the texture limit: a factor of 0.5 appends 2, and without shrinking
    // 1 is appended.
    params->appendMediaScaleX(1.0 / g);
    params->appendMediaScaleY(1.0 / g);
    int const outW = static_cast<int>(totalW * g);
    int const outH = static_cast<int>(totalH * g);
    setBox(params, static_cast<float>(outW), static_cast<float>(outH), flipped);
    fbo->updateTextures(static_cast<unsigned>(outW), static_cast<unsigned>(outH));
    int const dx = std::max(left, right) - left;
    // Padding before the picture, counted from its top in dy and from its bottom in dyF; at least
    // one of them is zero. Top 40 and bottom 60 give dy 20 and dyF 0.
    int const dy = std::max(top, bottom) - top;
    int const dyF = std::max(top, bottom) - bottom;
    ScopedBasicOrthoState ortho(outW, outH);
    ScopedMultiTextureFBOBinder binder(fbo);
    fbo->swapTextures(nullptr);
    // The picture does not reach into the padding, so it must be made transparent here, or old
    // contents of the texture could show through.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Needs no mirroring for flipped rows, unlike the media path: after padding, the hole begins
    // max(top, bottom) from either end.
    drawBlackBackground(Rect<float>(static_cast<float>((sh.x() + dx) * g),
                                    static_cast<float>((sh.y() + dy) * g), static_cast<float>(sh.width() * g),
                                    static_cast<float>(sh.height() * g)));
    auto const mW2 = static_cast<float>(mW * g);
    auto const mH2 = static_cast<float>(mH * g);
    // The output's centre is also the hole's centre, thanks to the padding.
    int const offX = static_cast<int>((outW - mW2) * 0.5);
    int const offY = static_cast<int>((outH - mH2) * 0.5);
    drawScaledMediaWithOffset(inputTexture, mW, mH,
                              Rect<float>(static_cast<float>(offX), static_cast<float>(offY), mW2, mH2));
    {
        // The picture itself is not centred, only its hole, so its starting row does depend on the
        // row order.
        int y = dy;
        if (flipped) {
            frameCoordinates.flipYCoordinates();
            y = dyF;
        }
        ScopedBindTexture bound(GL_TEXTURE_RECTANGLE_ARB, m_frameTexture->extractor().textureName());
        ScopedShader shader(shaders().antialiasingShader());
        OpenGLUtil::renderRect(frameCoordinates,
                               Rect<int>(static_cast<int>(dx * g), static_cast<int>(y * g),
                                         static_cast<int>(fW * g), static_cast<int>(fH * g)));
    }
    double scale[3] = {1, 1, 1};
    // The scale at this frame's time; the stored rectangle is divided by it, so dx 20 and fW 400
    // at a scale of 2 are kept as 10 and 200.
    POVisualMediaUtil::loadEdgeModdedVector(scale, media, time, media->scale());
    std::lock_guard<std::mutex> lock(s_tablesMutex);
    // Taken from the sizes before the texture limit was applied, and replaces the rectangle of the
    // effect's previous frame. The lock is taken only now, so drawing does not hold up other
    // render threads.
    s_currentFrameEffectBoundingRects[effect] =
        Rect<int>(static_cast<int>(dx / scale[0]), static_cast<int>(dyF / scale[1]),
                  static_cast<int>(fW / scale[0]), static_cast<int>(fH / scale[1]));
    return fbo->destTextureID();
}

} // namespace VtRenderLib
