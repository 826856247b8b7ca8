/*
 * Places, crops and draws visual clips: it reads a clip's parameters at a clip time, turns them
 * into texture coordinates, matrices or window quads, and draws the textured quad. Crop values and
 * sizes are cut to whole pixels before use, so that the crop helpers agree on the edges. Window
 * quads come from chaining the view, camera and clip transforms and projecting the cropped
 * rectangle's corners. For drawing, renderCroppedQuad works out the shift caused by the crop and
 * hands over to renderQuad, which expects coordinates that are already final.
 */
#include "renderlib/core/POVisualMediaUtil.h"

#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "renderlib/core/GenericTexture.h"
#include "renderlib/core/OpenGLUtil.h"
#include "renderlib/core/ProjectRenderInfo.h"
#include "renderlib/core/ScopedBindTexture.h"
#include "renderlib/core/ScopedColor.h"
#include "renderlib/core/ScopedPushPopMatrix.h"
#include "renderlib/core/VtRenderLibException.h"
#include "renderlib/effects/ExoQuadEffect.h"
#include "renderlib/effects/POEffectFrame.h"
#include "renderlib/gl/OpenGL.h"
#include "renderlib/shaders/AntialiasingShader.h"
#include "renderlib/shaders/ScopedShader.h"
#include "renderlib/shaders/Shaders.h"

#include <cmath>
#include <vector>

namespace VtRenderLib::POVisualMediaUtil {

using VtMediaLib::Media;
using VtMediaLib::SafeRational;

namespace {

// Whole media pixels to take off each edge. The order of the fields matches the indices 0 to 3 of
// the crop parameter, which cropAt relies on when it fills the struct by position.
struct Crop {
    int left, top, right, bottom;
};

// Reaches the geometry interface by a cast across the class hierarchy and throws when the clip
// does not have it, so callers need no null check. The reference points into the clip and must not
// outlive it.
VtMediaLib::VisualMediaGeometrySource const& geometryOf(Media const& clip) {
    auto const* geometry = dynamic_cast<VtMediaLib::VisualMediaGeometrySource const*>(&clip);
    if (geometry == nullptr)
        throw VtRenderLibException("not a visual clip");
    return *geometry;
}

// The crop amounts at the clip time, read without edge modifications and truncated.
Crop cropAt(Media const& clip, long long time) {
    auto const crop = geometryOf(clip).geometryCropParam();
    int values[4] = {};
    // Truncation goes towards zero: a crop of 10.9 takes off 10 pixels, and -0.5 becomes 0.
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<int>(std::trunc(clip.parameterValueAtTime(crop->at(i), SafeRational(time))));
    return {values[0], values[1], values[2], values[3]};
}

} // namespace

void multiplyMatrixToOpenGL(VtMediaLib::TransformMatrix const& m) {
    GLfloat columnMajor[16];
    // OpenGL expects the matrix column by column, so k % 4 picks the row and k / 4 the column:
    // entry 13 is row 1 of column 3. Filling it row by row would hand over the transpose.
    for (unsigned k = 0; k < 16; ++k)
        columnMajor[k] = static_cast<GLfloat>(m.at(k % 4, k / 4));
    // Multiplies onto the current matrix instead of replacing it, so callers push the matrix first
    // and pop it afterwards.
    glMultMatrixf(columnMajor);
}

// Writes one entry per dimension and leaves the rest of the array alone. The caller must provide
// room for every dimension and preset the array with neutral values: 0 for translation, rotation,
// shear and anchor, 1 for scale.
void loadEdgeModdedVector(double* out, std::shared_ptr<Media const> const& clip, long long time,
                          std::shared_ptr<VtMediaLib::VectorParam const> const& vector) {
    for (int i = 0; i < vector->numDimensions(); ++i)
        out[i] = clip->transformedDoubleParameterValueAtTime(vector->at(i), SafeRational(time));
}

TextureCoordinates getNormalizedCroppedCoordinates(std::shared_ptr<Media const> const& clip, long long time,
                                                   bool flipped) {
    auto const& geometry = geometryOf(*clip);
    int const w = static_cast<int>(std::trunc(geometry.width(SafeRational(time))));
    int const h = static_cast<int>(std::trunc(geometry.height(SafeRational(time))));
    Crop const crop = cropAt(*clip, time);
    // The box has the size of what remains, not the position of the crop: a width of 1920 with 100
    // off the left and 20 off the right gives 1800.
    float const width = static_cast<float>(w - crop.left - crop.right);
    float const height = static_cast<float>(h - crop.top - crop.bottom);
    TextureCoordinates box;
    return flipped ? box.setAsFlippedBox(width, height) : box.setAsBox(width, height);
}

namespace {

TextureCoordinates croppedCoordinates(Media const& clip, TextureCoordinates const& coordinates,
                                      long long time, int textureWidth, int textureHeight) {
    auto const& geometry = geometryOf(clip);
    float const fx = static_cast<float>(textureWidth) / geometry.width(SafeRational(time));
    float const fy = static_cast<float>(textureHeight) / geometry.height(SafeRational(time));
    Crop const crop = cropAt(clip, time);
    // Flipped coordinates run the other way in y, so the top and bottom amounts change sign; the
    // horizontal ones do not.
    float const k = coordinates.textureIsFlipped() ? -1.0f : 1.0f;
    TextureCoordinates result = coordinates;
    result.cropLeft(std::trunc(static_cast<float>(crop.left) * fx))
        .cropRight(std::trunc(static_cast<float>(crop.right) * fx))
        .cropTop(k * std::trunc(static_cast<float>(crop.top) * fy))
        .cropBottom(k * std::trunc(static_cast<float>(crop.bottom) * fy));
    return result;
}

// A box of the clip's whole pixels at the time, flipped when asked.
TextureCoordinates pixelBox(Media const& clip, SafeRational time, bool flipped, int& w, int& h) {
    auto const& geometry = geometryOf(clip);
    w = static_cast<int>(std::trunc(geometry.width(time)));
    h = static_cast<int>(std::trunc(geometry.height(time)));
    TextureCoordinates box;
    return flipped ? box.setAsFlippedBox(static_cast<float>(w), static_cast<float>(h))
                   : box.setAsBox(static_cast<float>(w), static_cast<float>(h));
}

// Gives the shift that makes a clip position relative to the corner of the cropped picture. With
// the cropped left edge at 100 the shift is -100, and a cursor at x 150 ends up at 50.
VtMediaLib::Point offsetForScreenMetaData(Media const& clip, long long time,
                                          TextureEffectParams const& params) {
    bool const flipped = params.coordinates().textureIsFlipped();
    int w = 0;
    int h = 0;
    // The box has the clip's size at time 0, while the crop is read at the given time. If the size
    // is animated, the crop is rescaled by the ratio of the two sizes.
    TextureCoordinates const box = pixelBox(clip, SafeRational(0), flipped, w, h);
    TextureCoordinates const aligned = croppedCoordinates(clip, box, time, w, h).roundToIntegerCoordinates();
    // The corner that counts as the origin depends on the orientation, so y comes from a different
    // corner of the flipped box.
    double const y = flipped ? aligned.y2() : aligned.y0();
    return VtMediaLib::Point(-aligned.x0(), -y, 0);
}

} // namespace

TextureCoordinates getCroppedCoordinates(std::shared_ptr<Media const> const& clip,
                                         TextureCoordinates const& coordinates, long long time,
                                         int textureWidth, int textureHeight) {
    return croppedCoordinates(*clip, coordinates, time, textureWidth, textureHeight);
}

// Rounds the cropped coordinates to integers as a last step, after the crop has been scaled to the
// texture, so that incoming fractional coordinates also end on whole texels.
TextureCoordinates getAlignedCroppedCoordinates(std::shared_ptr<Media const> const& clip,
                                                TextureCoordinates const& coordinates, long long time,
                                                int textureWidth, int textureHeight) {
    return croppedCoordinates(*clip, coordinates, time, textureWidth, textureHeight)
        .roundToIntegerCoordinates();
}

TextureCoordinates getAlignedCroppedCoordinates(std::shared_ptr<Media const> const& clip, long long time,
                                                bool flipped) {
    int w = 0;
    int h = 0;
    // The clip's own whole-pixel size stands in for the texture size, for callers that have no
    // texture at hand.
    TextureCoordinates const box = pixelBox(*clip, SafeRational(time), flipped, w, h);
    return getAlignedCroppedCoordinates(clip, box, time, w, h);
}

VtMediaLib::Point calculateOffsetForScreenMetaData(std::shared_ptr<Media const> const& clip, long long time,
                                                   TextureEffectParams const& params) {
    return offsetForScreenMetaData(*clip, time, params);
}

VtMediaLib::Point calculateOffsetForScreenMetaData(VtMediaLib::Parametric const& object, long long time,
                                                   TextureEffectParams const& params) {
    auto const* clip = dynamic_cast<Media const*>(&object);
    // An object that is not a visual clip gets a zero shift here; passed further on, it could make
    // geometryOf throw.
    if (clip == nullptr || dynamic_cast<VtMediaLib::VisualMedia const*>(clip) == nullptr)
        return VtMediaLib::Point(0, 0, 0);
    return offsetForScreenMetaData(*clip, time, params);
}

// Splits each axis separately so that vectorScale times openGLScale gives the requested scale.
// With a width of 1000, a scale of 5 and a limit of 4096, the drawn size would be 5000, so
// vectorScale becomes 4.096 and openGLScale about 1.22. The limit must be positive, as it ends up
// in a divisor. Only x and y are read and written.
void calculateVectorAndOpenGLScales(double width, double height, double const* scale, double limit,
                                    double* openGLScale, double* vectorScale) {
    double const sizes[2] = {width, height};
    for (int axis = 0; axis < 2; ++axis) {
        // The absolute value lets mirrored clips meet the limit too. Above it the sign moves to
        // OpenGL: a scale of -5 in the example gives 4.096 and about -1.22. A size of 0 never gets
        // into this branch, so it is never divided by.
        if (std::fabs(scale[axis] * sizes[axis]) > limit) {
            vectorScale[axis] = limit / sizes[axis];
            openGLScale[axis] = scale[axis] / vectorScale[axis];
        } else {
            vectorScale[axis] = scale[axis];
            openGLScale[axis] = 1.0;
        }
    }
}

void calculateScalesAtTimeWithLimit(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                    long long time, double limit, double* openGLScale, double* vectorScale) {
    // Ones are the neutral scale for a dimension that the parameter lacks.
    double scale[3] = {1, 1, 1};
    loadEdgeModdedVector(scale, clip, time, clip->scale());
    auto const& geometry = geometryOf(*clip);
    // The size comes from clip time 0 while the scale follows the given time, so an animated size
    // does not alter the split.
    calculateVectorAndOpenGLScales(geometry.width(SafeRational(0)), geometry.height(SafeRational(0)), scale,
                                   limit, openGLScale, vectorScale);
}

// Builds the model matrix with the caller's scale in place of the clip's own, which is not read at
// all. A caller that wants the clip's scale included must multiply it in first, as
// openGLTransformAtTime does.
VtMediaLib::TransformMatrix
openGLTransformWithScaleAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                               double const* scale, long long time) {
    double translation[3] = {}, rotation[3] = {}, shear[3] = {}, anchor[3] = {};
    loadEdgeModdedVector(translation, clip, time, clip->translation());
    loadEdgeModdedVector(rotation, clip, time, clip->rotation());
    loadEdgeModdedVector(shear, clip, time, clip->shear());
    loadEdgeModdedVector(anchor, clip, time, clip->anchor());
    // Only the translation is rounded, to the nearest whole unit with halves going up: 3.5 becomes
    // 4 and -3.5 becomes -3.
    VtMediaLib::Point const t(std::floor(translation[0] + 0.5), std::floor(translation[1] + 0.5),
                              std::floor(translation[2] + 0.5));
    return VtMediaLib::GraphicsUtil::calcTransformFromComponents(
        scale, t, rotation, shear, VtMediaLib::Point(anchor[0], anchor[1], anchor[2]));
}

VtMediaLib::TransformMatrix openGLTransformAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                                  long long time, double sx, double sy, double sz) {
    double scale[3] = {1, 1, 1};
    loadEdgeModdedVector(scale, clip, time, clip->scale());
    // The factors come on top of the edge-modified scale, so passing 1, 1, 1 gives the clip's own
    // scale.
    scale[0] *= sx;
    scale[1] *= sy;
    scale[2] *= sz;
    return openGLTransformWithScaleAtTime(clip, scale, time);
}

void calculateMatrices(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                       VtMediaLib::Timeline const& timeline, VtMediaLib::Rect<int> const& viewport,
                       double scale, double offsetX, double offsetY, VtMediaLib::TransformMatrix& modelView,
                       VtMediaLib::TransformMatrix& projection) {
    using VtMediaLib::TransformMatrix;
    // The camera and the projection live in timeline time and the clip's transform in clip time:
    // time 30 in a clip that starts at 100 is 130 for the camera. Mixing the two would pick the
    // wrong moment of an animation.
    long long const timelineTime = time + clip->trackRange().start();
    // The order of the factors matters, because matrix products do not commute: view scale, view
    // offset, camera, then clip. With append multiplying on the right, a point meets the clip's
    // transform first and the view scale last.
    modelView = TransformMatrix::scale(scale, scale, 1);
    modelView.append(TransformMatrix::translate(offsetX, offsetY, 0));
    modelView.append(timeline.cameraTransformAtTime(timelineTime));
    modelView.append(clip->transformAtTime(SafeRational(time)));
    projection = timeline.projectionTransformAtTime(timelineTime, viewport);
}

VtMediaLib::Point windowPtFromObjectPt(VtMediaLib::Point const& point,
                                       VtMediaLib::TransformMatrix const& modelView,
                                       VtMediaLib::TransformMatrix const& projection,
                                       VtMediaLib::Rect<int> const& viewport) {
    VtMediaLib::Point const p = VtMediaLib::GraphicsUtil::project(point, modelView, projection, viewport);
    // Drops the projected depth, so that window points are purely two-dimensional.
    return VtMediaLib::Point(p.x(), p.y(), 0);
}

VtMediaLib::Quad windowQuadFromObjectQuad(VtMediaLib::Quad const& quad,
                                          VtMediaLib::TransformMatrix const& modelView,
                                          VtMediaLib::TransformMatrix const& projection,
                                          VtMediaLib::Rect<int> const& viewport) {
    VtMediaLib::Point corners[4];
    // Corners keep their order, so corner i of the result belongs to corner i of the input even
    // when the clip is rotated or mirrored.
    for (int i = 0; i < 4; ++i)
        corners[i] = windowPtFromObjectPt(quad.at(i), modelView, projection, viewport);
    return VtMediaLib::Quad(corners[0], corners[1], corners[2], corners[3]);
}

VtMediaLib::Quad windowQuad(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                            VtMediaLib::Timeline const& timeline, VtMediaLib::Rect<int> const& viewport,
                            double scale, double offsetX, double offsetY) {
    VtMediaLib::TransformMatrix modelView;
    VtMediaLib::TransformMatrix projection;
    calculateMatrices(time, clip, timeline, viewport, scale, offsetX, offsetY, modelView, projection);
    // Starts from the cropped rectangle, so the window quad encloses the visible picture and not
    // the whole media.
    VtMediaLib::Quad const object(clip->geometryCropRectAtTime(SafeRational(time)));
    return windowQuadFromObjectQuad(object, modelView, projection, viewport);
}

VtMediaLib::Quad windowQuad(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                            ProjectRenderInfo const& info) {
    std::shared_ptr<VtMediaLib::Timeline const> const timeline = info.timeline();
    // The camera and projection come from the timeline, so there is no sensible quad without one.
    if (!timeline)
        throw VtRenderLibException("window quad asked of a render without a timeline");
    return windowQuad(time, clip, *timeline, info.viewport(), info.scale(), info.offsetX(), info.offsetY());
}

// Replaces the quad by the frame's rectangle, centred on it, when the clip has a frame effect.
// Each frame effect starts again from the original quad, so frames do not add up and the last one
// decides. Clips that take no effects keep their quad.
VtMediaLib::Quad modifiedHitTestQuadAtTime(std::shared_ptr<Media const> const& clip,
                                           VtMediaLib::Quad const& quad, long long) {
    VtMediaLib::Quad result = quad;
    auto const* effects = dynamic_cast<VtMediaLib::Effectable const*>(clip.get());
    if (effects == nullptr)
        return result;
    int const count = effects->numEffects();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<VtMediaLib::Effect const> const effect = effects->effectAtIndex(i);
        if (effect->name() != VtMediaLib::EffectDef::frameEffectName)
            continue;
        VtMediaLib::Rect<int> const frame = POEffectFrame::boundingRectForEffect(effect);
        if (frame.width() == 0 || frame.height() == 0) {
            // An empty frame also discards the result of an earlier frame effect.
            result = quad;
            continue;
        }
        double const minX = quad.minX();
        double const minY = quad.minY();
        // Half of the extra size goes to each side: a quad from 100 to 300 with a frame 240 wide
        // starts at 100 - (240 - 200) / 2 = 80 and ends at 320. Only the quad's bounds count, so
        // the result is always axis-aligned.
        double const x = minX - (frame.width() - (quad.maxX() - minX)) / 2;
        double const y = minY - (frame.height() - (quad.maxY() - minY)) / 2;
        result = VtMediaLib::Quad(VtMediaLib::Rect<double>(x, y, frame.width(), frame.height()));
    }
    return result;
}

void renderQuad(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long time,
                unsigned int texture, TextureEffectParams const& params,
                std::shared_ptr<Shaders> const& shaders, VtMediaLib::TransformMatrix const& model,
                ProjectRenderInfo const& info,
                std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects) {
    TextureCoordinates const& coordinates = params.coordinates();
    int const w = static_cast<int>(static_cast<float>(coordinates.width()));
    int const h = static_cast<int>(static_cast<float>(coordinates.height()));
    // A crop that leaves nothing draws nothing, and nothing casts a shadow or a reflection either.
    if (w <= 0 || h <= 0)
        return;
    std::shared_ptr<GenericTexture> const picture = GenericTexture::create(
        static_cast<unsigned>(w), static_cast<unsigned>(h), texture, GL_TEXTURE_RECTANGLE_ARB);
    SafeRational const clipTime(time);
    auto const opacity =
        static_cast<float>(clip->transformedDoubleParameterValueAtTime(clip->opacity(), clipTime));
    // Set before the effects run, so the clip's opacity is the current colour during their
    // pre-render pass as well as for the quad.
    ScopedColor4f const color(1, 1, 1, opacity, true);
    if (exoEffects && !exoEffects->empty()) {
        VtMediaLib::RationalTime const parameterTime = clip->toParameterTime(clip->opacity(), clipTime);
        for (auto const& effect : *exoEffects) {
            if (effect->shouldApplyEffect(parameterTime))
                effect->applyEffectPreRender(time, *picture, coordinates, opacity, model, info);
        }
    }
    // Comes after the effects, which receive the model as an argument and run without it on the
    // matrix stack.
    ScopedPushPopMatrix const matrix(GL_MODELVIEW);
    multiplyMatrixToOpenGL(model);
    ScopedBindTexture const bound(GL_TEXTURE_RECTANGLE_ARB, texture, 0);
    AntialiasingShader* const antialiasing = shaders ? shaders->antialiasingShader() : nullptr;
    // Without shaders, or without this one among them, the quad is drawn plainly.
    if (antialiasing == nullptr) {
        OpenGLUtil::renderQuad(coordinates, w, h);
        return;
    }
    VtMediaLib::Point const origin = coordinates.originPoint();
    // The shader gets the whole-texel origin of the coordinates, handed over before it is put into
    // use.
    antialiasing->setTextureCoordinateOffset(static_cast<int>(std::trunc(origin.x())),
                                             static_cast<int>(std::trunc(origin.y())));
    // Scoped objects end in reverse order: the shader goes first, then the texture binding, the
    // matrix and the colour.
    ScopedShader const shader(antialiasing);
    OpenGLUtil::renderQuad(coordinates, w, h);
}

// Draws a quad whose coordinates are already cropped and moves it so that the remaining picture
// stays where it was in the uncropped clip. Without the shift, the smaller quad would sit centred
// on the clip's origin.
void renderCroppedQuad(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long time,
                       unsigned int texture, TextureEffectParams const& params,
                       std::shared_ptr<Shaders> const& shaders, VtMediaLib::TransformMatrix const& model,
                       ProjectRenderInfo const& info,
                       std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects) {
    auto const& geometry = geometryOf(*clip);
    auto const crop = geometry.geometryCropParam();
    double values[4] = {};
    for (int i = 0; i < 4; ++i)
        values[i] = clip->parameterValueAtTime(crop->at(i), SafeRational(time));
    // A crop that leaves no picture must not draw the crossed-over texture coordinates, which would
    // show a mirrored strip of it.
    double const w = std::trunc(geometry.width(SafeRational(time)));
    double const h = std::trunc(geometry.height(SafeRational(time)));
    if (w - std::trunc(values[0]) - std::trunc(values[2]) <= 0 ||
        h - std::trunc(values[1]) - std::trunc(values[3]) <= 0)
        return;
    double const sx = params.mediaScaleX();
    double const sy = params.mediaScaleY();
    // Whole texture pixels: a crop in media pixels shrinks the texture by itself over the media scale.
    double offsetX = (std::trunc(values[0] / sx) - std::trunc(values[2] / sx)) * 0.5;
    // Bottom minus top, the reverse of left minus right, since y points up: 100 off the top alone
    // at a media scale of 1 moves the centre by -50.
    double offsetY = (std::trunc(values[3] / sy) - std::trunc(values[1] / sy)) * 0.5;
    // An odd size has its centre in the middle of a pixel, so half a unit is added: a width of
    // 1921 with no crop gives an offset of 0.5.
    if (static_cast<long long>(w) % 2 != 0)
        offsetX += 0.5;
    if (static_cast<long long>(h) % 2 != 0)
        offsetY += 0.5;
    if (offsetX == 0 && offsetY == 0) {
        renderQuad(clip, time, texture, params, shaders, model, info, exoEffects);
        return;
    }
    // The shift goes onto a copy and is appended after the model's own factors, so it acts in the
    // quad's own units and is scaled and rotated along with the clip.
    VtMediaLib::TransformMatrix moved = model;
    moved.append(VtMediaLib::TransformMatrix::translate(offsetX, offsetY, 0));
    renderQuad(clip, time, texture, params, shaders, moved, info, exoEffects);
}

} // namespace VtRenderLib::POVisualMediaUtil
