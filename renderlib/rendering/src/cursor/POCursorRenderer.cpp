/*
 * Draws the recorded cursor over a clip's picture as a textured rectangle. The constructor reads
 * the images that the clip's key frames name; render then looks up the one for its time, making
 * its texture on first use and caching it. It puts the hot spot in clip pixels, lets side effects
 * scale, move or hide the cursor, trims it to the visible crop and draws it relative to the clip's
 * centre. A missing image, no opacity or no scale ends the draw without an error.
 */
#include "rendering/cursor/POCursorRenderer.h"

#include "krycursordata/CrossPlatformReader.h"
#include "krycursordata/CursorImages.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedBlendFunction.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedPushPopMatrix.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/cursor/CursorUtil.h"
#include "rendering/effects/VisualEffectCursorSideEffects.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

namespace VtRenderLib {

using VtMediaLib::Point;
using VtMediaLib::SafeRational;

namespace {

std::uint64_t cursorIdentifier(std::string const& value) {
    // Without a colon rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken:
    // "a.dat:12" and "12" both give 12.
    std::string const text = value.substr(value.rfind(':') + 1);
    std::uint64_t id = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that is not a digit without reporting an error, so
    // the end is checked too: "12a" is refused. A number too large for 64 bits is reported through
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw VtRenderLibException("Error extracting cursor identifier");
    return id;
}

// The cursor data file of a cursor image value. The value names the file relative to the
// recording; the clip's source file lies in the recording's folder (or is that folder).
std::string cursorFilePath(VtMediaLib::VisualMedia const& media, std::string const& value) {
    // The last colon splits the value, so the file part may contain colons itself; without a colon
    // it is empty.
    std::string::size_type const colon = value.rfind(':');
    std::string const file = colon == std::string::npos ? std::string() : value.substr(0, colon);
    VtMediaLib::SourceForMediaDispatcher dispatcher;
    media.receiveDispatcher(&dispatcher);
    auto const source = dispatcher.source();
    if (!source || !source->mediaFileStats())
        return file;
    std::filesystem::path folder(source->mediaFileStats()->filename());
    std::error_code error;
    // This overload reports failure through error instead of throwing; a path that cannot be
    // examined counts as a file, and its parent folder is used.
    if (!std::filesystem::is_directory(folder, error))
        folder = folder.parent_path();
    return folder.string() + "/" + file;
}

// The id of a cursor image value; none for a value whose id is not a decimal number.
std::optional<std::uint64_t> validCursorIdentifier(std::string const& value) {
    try {
        return cursorIdentifier(value);
    } catch (VtRenderLibException const&) {
        return std::nullopt;
    }
}

bool usableWithOpacity(std::uint32_t format) {
    // Both the lowest and the highest byte must be non-zero: 0x01000001 passes, 0x00000001 does
    // not.
    return (format & 0xffu) != 0 && (format >> 24) != 0;
}

} // namespace

std::shared_ptr<POCursorRenderer>
POCursorRenderer::create(std::shared_ptr<VtMediaLib::VisualMedia const> media,
                         std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> provider,
                         std::shared_ptr<SharedCGLData> const&) {
    return std::shared_ptr<POCursorRenderer>(new POCursorRenderer(std::move(media), std::move(provider)));
}

POCursorRenderer::POCursorRenderer(std::shared_ptr<VtMediaLib::VisualMedia const> media,
                                   std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> provider)
    : m_media(std::move(media)), m_provider(std::move(provider)) {
    loadCursorImages();
}

void POCursorRenderer::loadCursorImages() {
    auto const paths = m_provider ? m_provider->cursorImagePath() : nullptr;
    if (!m_media || !paths)
        return;
    // Every value the clip shows, by the file that holds its image.
    std::map<std::string, std::vector<std::string>> valuesByFile;
    // Values with a malformed id are left out here, which is why the optional can be dereferenced
    // unchecked in the loop below.
    for (auto keyframe = paths->begin(); keyframe != paths->end(); ++keyframe)
        if (validCursorIdentifier(keyframe->second))
            valuesByFile[cursorFilePath(*m_media, keyframe->second)].push_back(keyframe->second);
    for (auto const& [file, values] : valuesByFile) {
        std::vector<std::uint64_t> ids;
        for (std::string const& value : values)
            ids.push_back(*validCursorIdentifier(value));
        // One read per file serves all its ids, so a file named by many key frames is not opened
        // for each of them.
        auto const images = KryCursorData::CursorImages::read(file, ids);
        if (!images->error().empty())
            VtLog::warn(images->error(), " - ", values.front());
        // Stored even when reading failed: currentCursorData checks the error and then gives no
        // cursor.
        for (std::string const& value : values)
            m_images[value] = images;
    }
}

std::shared_ptr<POCursorData> POCursorRenderer::currentCursorData(long long time) {
    std::string const value =
        m_media->parameterValueAtTime(m_provider->cursorImagePath(), SafeRational(time));
    // A malformed id throws from here, and render lets the exception through to its caller.
    std::uint64_t const id = cursorIdentifier(value);
    if (auto const cached = m_cursorCache.find(value); cached != m_cursorCache.end())
        return cached->second;
    // Only what was read when the renderer was made: drawing never opens the cursor file.
    auto const loaded = m_images.find(value);
    if (loaded == m_images.end() || !loaded->second->opened() || !loaded->second->error().empty())
        return nullptr;
    KryCursorData::CursorImages const& images = *loaded->second;
    std::shared_ptr<KryCursorData::CursorData> const record = images.image(id);
    if (!usableWithOpacity(images.format()))
        return nullptr;
    if (record) {
        auto data = std::make_shared<POCursorData>();
        data->hotSpotX = record->hotSpotX();
        data->hotSpotY = record->hotSpotY();
        data->texture = GenericTexture::create(record->width(), record->height(), record->pixels());
        // The key is the whole value, file and id, since two files may use the same id. Only
        // successes are kept, so a missing record is looked up and warned about again at the next
        // draw.
        m_cursorCache[value] = data;
        return data;
    }
    VtLog::warn("Failed to load cursor data");
    return nullptr;
}

// Judges by the image shown at time 0 alone and opens its file on each call; later key frames are
// not looked at.
bool POCursorRenderer::supportsOpacity(
    std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider) {
    auto const paths = provider ? provider->cursorImagePath() : nullptr;
    if (!media || !paths || paths->numKeyFrames() < 1)
        return false;
    std::string const value = media->parameterValueAtTime(paths, SafeRational(0));
    std::unique_ptr<KryCursorData::Reader> const reader =
        KryCursorData::CrossPlatformReader::create(cursorFilePath(*media, value));
    return reader && usableWithOpacity(reader->format());
}

void POCursorRenderer::render(long long time, TextureCoordinates const& frameCoordinates,
                              VisualEffectCursorSideEffects const& sideEffects, bool applyTransform) {
    VtMediaLib::VisualMedia const& clip = *m_media;
    auto const* geometry = dynamic_cast<VtMediaLib::VisualMediaGeometrySource const*>(m_media.get());
    if (!geometry)
        throw VtRenderLibException("not a visual clip");
    auto const paths = m_provider->cursorImagePath();
    // Tested before currentCursorData, which passes the image path on without checking it.
    if (!paths || paths->numKeyFrames() < 1)
        return;
    std::shared_ptr<POCursorData> const cursor = currentCursorData(time);
    if (!cursor)
        return;
    if (!cursor->texture) {
        VtLog::debug("No cursor texture to render at this time");
        return;
    }
    SafeRational const at(time);
    double const opacity = clip.parameterValueAtTime(m_provider->cursorOpacity(), at) *
                           clip.parameterValueAtTime(m_provider->recordedCursorOpacity(), at) *
                           clip.transformedDoubleParameterValueAtTime(clip.opacity(), at);
    // The negated comparison also stops on NaN, which opacity <= 0 would let through.
    if (!(opacity > 0))
        return;

    // Position and scale are read at the provider's effective time, cut to whole ticks, while the
    // image and opacity above were read at the clip time itself.
    SafeRational const effective = m_provider->effectiveParametricTime(at);
    SafeRational const effectiveTicks(effective.numerator() / effective.denominator());
    Point p = CursorUtil::calcCursorVideoLocation(clip, *m_provider, effectiveTicks, true);
    double s = clip.parameterValueAtTime(m_provider->cursorScale(), effectiveTicks);
    if (!(s > 0))
        return;

    // Magnifiers: a cursor inside the enlarged rectangle grows and moves with the picture; one that
    // the enlargement covers is hidden.
    int const H = static_cast<int>(geometry->height(SafeRational(0)));
    unsigned const count = sideEffects.sideEffectCount();
    for (unsigned i = 0; i < count; ++i) {
        VisualEffectCursorSideEffect const side = sideEffects.sideEffectAtIndex(i);
        if (!side.hasEfffect() || !side.hasRect())
            continue;
        VtMediaLib::Rect<float> const& r = side.rect();
        // The rectangle counts y downwards and is turned over to match p: with H = 1080, y = 100
        // and height 200, it spans 780 to 980.
        double const x0 = r.x(), y0 = H - r.y() - r.height();
        double const x1 = x0 + r.width(), y1 = y0 + r.height();
        double const cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        double const k = side.scale();
        if (x0 <= p.x() && p.x() <= x1 && y0 <= p.y() && p.y() <= y1) {
            s *= k;
            if (!(s > 0))
                return;
            // The point moves away from the rectangle's centre by the factor k: with cx = 400, p.x
            // = 380 and k = 2, x becomes 400 - 20 * 2 = 360. The next side effect tests this moved
            // point, so their order matters.
            p = Point(cx - (cx - p.x()) * k, cy - (cy - p.y()) * k, 0);
        } else {
            // The enlarged rectangle keeps its centre: 100 to 200 with k = 2 covers 50 to 250. A
            // negative k would swap the edges, so min and max put them in order.
            double const hw = (x1 - x0) / 2 * k, hh = (y1 - y0) / 2 * k;
            double const lx = std::min(cx - hw, cx + hw), rx = std::max(cx - hw, cx + hw);
            double const by = std::min(cy - hh, cy + hh), ty = std::max(cy - hh, cy + hh);
            if (lx <= p.x() && p.x() <= rx && by <= p.y() && p.y() <= ty)
                return;
        }
    }

    // The visible part of the clip in clip pixels, y upwards.
    bool const flipped = frameCoordinates.textureIsFlipped();
    TextureCoordinates const visible =
        POVisualMediaUtil::getAlignedCroppedCoordinates(m_media, time, flipped);
    double vx0 = visible.x(0), vx1 = visible.x(0), vy0 = 0, vy1 = 0;
    for (int i = 0; i < 4; ++i) {
        double const y = flipped ? H - visible.y(i) : visible.y(i);
        vx0 = std::min<double>(vx0, visible.x(i));
        vx1 = std::max<double>(vx1, visible.x(i));
        // The first corner replaces the starting 0, which is no corner of the picture and would
        // otherwise stretch the range.
        vy0 = i == 0 ? y : std::min(vy0, y);
        vy1 = i == 0 ? y : std::max(vy1, y);
    }
    double const tw = cursor->width(), th = cursor->height();
    double const hx = cursor->hotSpotX, hy = cursor->hotSpotY;
    // The hot spot, not the image's corner, lies on p: with p.x = 100, hot spot 4, scale 2 and
    // width 32, the cursor spans 92 to 156.
    double const qx0 = p.x() - hx * s, qx1 = qx0 + tw * s;
    double const qy0 = p.y() - hy * s, qy1 = qy0 + th * s;
    // The comparisons are strict, so a cursor that only touches the visible edge is not drawn.
    if (!(std::min(qx1, vx1) > std::max(qx0, vx0)) || !(std::min(qy1, vy1) > std::max(qy0, vy0)))
        return;

    // The cursor texture holds its rows top first: its top edge is at texel row 0, so trimming the
    // top moves that edge down the rows (and the bottom edge up).
    double const trimLeft = std::max(0.0, vx0 - qx0) / s;
    // The overhang in clip pixels is divided by s to give texels: 20 pixels past the right edge at
    // scale 2 trim 10 texels. s is above 0 here, as smaller values have returned already.
    double const trimRight = std::max(0.0, qx1 - vx1) / s;
    double const trimBottom = std::max(0.0, vy0 - qy0) / s;
    double const trimTop = std::max(0.0, qy1 - vy1) / s;
    TextureCoordinates coordinates;
    coordinates.setAsFlippedBox(static_cast<float>(tw), static_cast<float>(th));
    coordinates.cropLeft(static_cast<float>(trimLeft))
        .cropRight(static_cast<float>(trimRight))
        .cropTop(static_cast<float>(-trimTop))
        .cropBottom(static_cast<float>(-trimBottom));

    ScopedPushPopMatrix const matrix(GL_MODELVIEW);
    if (applyTransform)
        POVisualMediaUtil::multiplyMatrixToOpenGL(POVisualMediaUtil::openGLTransformAtTime(m_media, time));
    ScopedColor4f const colour(1, 1, 1, static_cast<float>(opacity), false);
    // Rectangle textures are addressed in texels, not from 0 to 1, which is why the coordinates
    // above were built from tw and th.
    ScopedBindTexture const texture(GL_TEXTURE_RECTANGLE_ARB, cursor->texture->textureID());
    ScopedBlendFunction const blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Effects that moved the picture's centre move and scale the cursor about the visible centre.
    double ox = 0, oy = 0, S = 1;
    bool centreMoved = false;
    for (unsigned i = 0; i < count; ++i) {
        VisualEffectCursorSideEffect const side = sideEffects.sideEffectAtIndex(i);
        if (!side.hasCenterOffset())
            continue;
        centreMoved = true;
        // Several effects combine: their offsets add up and their scales multiply, so 2 and 1.5
        // give S = 3.
        ox += side.centerOffsetX();
        oy += side.centerOffsetY();
        S *= side.scale();
    }
    double const W = geometry->width(SafeRational(0));
    double const Hm = geometry->height(SafeRational(0));
    // The way from the hot spot to the image's middle, in texels, needed because the rectangle is
    // drawn about its middle: width 32 and hot spot 4 give 12.
    double const dx = 0.5 * tw - hx, dy = 0.5 * th - hy;
    // Positions are drawn from the clip's centre: with W = 1920, p.x = 1000, dx = 12 and s = 2,
    // centreX is 1000 - 960 + 24 = 64.
    double centreX = p.x() - W / 2 + dx * s;
    double centreY = p.y() - Hm / 2 + dy * s;
    if (centreMoved) {
        double const vx = visible.midX();
        double const vy = flipped ? Hm - visible.midY() : visible.midY();
        // The distance from the visible centre grows by S before the offset is added: for that
        // same cursor with vx = 960, ox = 30 and S = 2, centreX is 0 + 30 + (40 + 24) * 2 = 158.
        centreX = vx - W / 2 + ox + (p.x() - vx + dx * s) * S;
        centreY = vy - Hm / 2 + oy + (p.y() - vy + dy * s) * S;
    }
    // Rounds the centre to whole units, halves upwards: 10.5 becomes 11 and -10.5 becomes -10.
    // Coming after the clip's transform, the shift is applied in the clip's own space.
    glTranslated(std::floor(centreX + 0.5), std::floor(centreY + 0.5), 0.0);
    double const k = s * S;
    double const trimmedWidth = tw - trimLeft - trimRight;
    double const trimmedHeight = th - trimTop - trimBottom;
    // The rectangle is measured from the middle of the untrimmed image, so trimming does not move
    // what remains: with tw = 32, trimLeft = 10 and k = 2, its left edge is (10 - 16) * 2 = -12.
    OpenGLUtil::renderRect(coordinates, VtMediaLib::Rect<float>(static_cast<float>((trimLeft - tw / 2) * k),
                                                                static_cast<float>((trimBottom - th / 2) * k),
                                                                static_cast<float>(trimmedWidth * k),
                                                                static_cast<float>(trimmedHeight * k)));
}

} // namespace VtRenderLib
