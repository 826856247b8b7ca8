/*
 * Turns a clip's parameters at a time into crops, matrices and window quads, and draws its
 * rectangle texture with them. Drawing enters at renderCroppedQuad, which shifts the model matrix
 * for the crop and hands on to renderQuad; that tries a direct write of the picture's rows, then a
 * framebuffer blit, then a textured quad. The first two go by the current OpenGL matrices,
 * viewport, bindings and state, and give up with nothing drawn when a check fails. A HeldBackClear
 * carries a postponed clear to whoever draws first, who has to settle or drop it before writing
 * pixels.
 */
#include "rendering/core/POVisualMediaUtil.h"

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
#include "rendering/core/GenericTexture.h"
#include "rendering/core/ImageBuffer.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedPixelUnpack.h"
#include "rendering/core/ScopedPushPopMatrix.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/effects/ExoQuadEffect.h"
#include "rendering/effects/POEffectFrame.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/shaders/AntialiasingShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace VtRenderLib::POVisualMediaUtil {

using VtMediaLib::Media;
using VtMediaLib::SafeRational;

namespace {

// Amounts cut off each side in media pixels. The field order is that of the dimensions of
// geometryCropParam(), so cropAt can fill it by position.
struct Crop {
    int left, top, right, bottom;
};

// Casts sideways from the clip to its geometry and throws when there is none, so that callers can
// use the result unchecked. The reference points into the clip and must not outlive it.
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
    // Truncation goes towards zero, so a crop of 10.9 takes off 10 pixels.
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<int>(std::trunc(clip.parameterValueAtTime(crop->at(i), SafeRational(time))));
    return {values[0], values[1], values[2], values[3]};
}

} // namespace

// Multiplies the current OpenGL matrix by m from the right. glMultMatrixf wants the columns one
// after the other, so element k comes from row k % 4 of column k / 4: k = 13 is row 1 of column 3,
// the translation in y.
void multiplyMatrixToOpenGL(VtMediaLib::TransformMatrix const& m) {
    GLfloat columnMajor[16];
    for (unsigned k = 0; k < 16; ++k)
        columnMajor[k] = static_cast<GLfloat>(m.at(k % 4, k / 4));
    glMultMatrixf(columnMajor);
}

// Writes one value for each dimension of the vector, so out must have room for them; the callers
// here pass three doubles. The values are the transformed ones, where cropAt takes the plain
// parameter values.
void loadEdgeModdedVector(double* out, std::shared_ptr<Media const> const& clip, long long time,
                          std::shared_ptr<VtMediaLib::VectorParam const> const& vector) {
    for (int i = 0; i < vector->numDimensions(); ++i)
        out[i] = clip->transformedDoubleParameterValueAtTime(vector->at(i), SafeRational(time));
}

// Builds the box from the size the crop leaves, not from its place in the picture: a 100 x 50 clip
// gives a 90 x 50 box whether the 10 pixels come off the left or the right.
TextureCoordinates getNormalizedCroppedCoordinates(std::shared_ptr<Media const> const& clip, long long time,
                                                   bool flipped) {
    auto const& geometry = geometryOf(*clip);
    int const w = static_cast<int>(std::trunc(geometry.width(SafeRational(time))));
    int const h = static_cast<int>(std::trunc(geometry.height(SafeRational(time))));
    Crop const crop = cropAt(*clip, time);
    float const width = static_cast<float>(w - crop.left - crop.right);
    float const height = static_cast<float>(h - crop.top - crop.bottom);
    TextureCoordinates box;
    return flipped ? box.setAsFlippedBox(width, height) : box.setAsBox(width, height);
}

namespace {

// The crop is in media pixels and the coordinates are in texture pixels, so each amount is scaled
// by texture size over clip size before it is truncated. A crop of 25 on a clip 200 wide with a
// texture 100 wide takes off trunc(25 * 0.5) = 12 texels. The clip's width and height at the time
// must not be zero.
TextureCoordinates croppedCoordinates(Media const& clip, TextureCoordinates const& coordinates,
                                      long long time, int textureWidth, int textureHeight) {
    auto const& geometry = geometryOf(clip);
    float const fx = static_cast<float>(textureWidth) / geometry.width(SafeRational(time));
    float const fy = static_cast<float>(textureHeight) / geometry.height(SafeRational(time));
    Crop const crop = cropAt(clip, time);
    // In flipped coordinates y runs the other way, so the top and bottom amounts change sign with
    // it.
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
    // The truncated size goes back to the caller as well, which passes it on as the texture size
    // to crop by: a clip 100.5 wide counts as 100 texels.
    w = static_cast<int>(std::trunc(geometry.width(time)));
    h = static_cast<int>(std::trunc(geometry.height(time)));
    TextureCoordinates box;
    return flipped ? box.setAsFlippedBox(static_cast<float>(w), static_cast<float>(h))
                   : box.setAsBox(static_cast<float>(w), static_cast<float>(h));
}

// Gives the negated corner of the cropped, rounded box, so that adding the result to a position
// counts it from that corner. Of params, just the flip of its coordinates matters; their size and
// crop are not read.
VtMediaLib::Point offsetForScreenMetaData(Media const& clip, long long time,
                                          TextureEffectParams const& params) {
    bool const flipped = params.coordinates().textureIsFlipped();
    int w = 0;
    int h = 0;
    // The box has the clip's size at time 0, while the crop below is read at the given time.
    TextureCoordinates const box = pixelBox(clip, SafeRational(0), flipped, w, h);
    TextureCoordinates const aligned = croppedCoordinates(clip, box, time, w, h).roundToIntegerCoordinates();
    // A flipped box has its y values the other way round, so the corner to start from is then
    // corner 2 instead of corner 0.
    double const y = flipped ? aligned.y2() : aligned.y0();
    return VtMediaLib::Point(-aligned.x0(), -y, 0);
}

} // namespace

// The crop amounts taken off are whole texels, so a fraction in the result comes from the
// coordinates passed in. The aligned variant rounds it away.
TextureCoordinates getCroppedCoordinates(std::shared_ptr<Media const> const& clip,
                                         TextureCoordinates const& coordinates, long long time,
                                         int textureWidth, int textureHeight) {
    return croppedCoordinates(*clip, coordinates, time, textureWidth, textureHeight);
}

// Rounds after the crop, not before, so that the final corners are the whole ones.
TextureCoordinates getAlignedCroppedCoordinates(std::shared_ptr<Media const> const& clip,
                                                TextureCoordinates const& coordinates, long long time,
                                                int textureWidth, int textureHeight) {
    return croppedCoordinates(*clip, coordinates, time, textureWidth, textureHeight)
        .roundToIntegerCoordinates();
}

// For callers without coordinates of their own: takes the clip's whole-pixel size at the time as
// both the box and the texture size, which amounts to one texel for a media pixel.
TextureCoordinates getAlignedCroppedCoordinates(std::shared_ptr<Media const> const& clip, long long time,
                                                bool flipped) {
    int w = 0;
    int h = 0;
    TextureCoordinates const box = pixelBox(*clip, SafeRational(time), flipped, w, h);
    return getAlignedCroppedCoordinates(clip, box, time, w, h);
}

VtMediaLib::Point calculateOffsetForScreenMetaData(std::shared_ptr<Media const> const& clip, long long time,
                                                   TextureEffectParams const& params) {
    return offsetForScreenMetaData(*clip, time, params);
}

// Takes objects of other kinds too: one that is no clip, or no visual clip, gets a zero offset,
// and offsetForScreenMetaData, which throws for a clip without geometry, is not reached.
VtMediaLib::Point calculateOffsetForScreenMetaData(VtMediaLib::Parametric const& object, long long time,
                                                   TextureEffectParams const& params) {
    auto const* clip = dynamic_cast<Media const*>(&object);
    if (clip == nullptr || dynamic_cast<VtMediaLib::VisualMedia const*>(clip) == nullptr)
        return VtMediaLib::Point(0, 0, 0);
    return offsetForScreenMetaData(*clip, time, params);
}

// Splits the scale of x and y into two factors whose product is the wanted scale, so that the
// vector part alone draws no larger than limit. With width 100, scale 30 and limit 2000, the size
// 3000 is too large: vectorScale becomes 20 and openGLScale 1.5. Index 2 of the arrays is neither
// read nor written.
void calculateVectorAndOpenGLScales(double width, double height, double const* scale, double limit,
                                    double* openGLScale, double* vectorScale) {
    double const sizes[2] = {width, height};
    for (int axis = 0; axis < 2; ++axis) {
        // The absolute value lets a mirroring scale meet the limit too. A size of 0 does not
        // exceed a limit of 0 or more, so the division below is not reached with it.
        if (std::fabs(scale[axis] * sizes[axis]) > limit) {
            // The vector part is positive for a positive size, so the sign of a mirroring scale
            // moves into the OpenGL part: scale -30 in the example above gives 20 and -1.5.
            vectorScale[axis] = limit / sizes[axis];
            openGLScale[axis] = scale[axis] / vectorScale[axis];
        } else {
            // Within the limit the vector part takes the whole scale, sign included, and OpenGL
            // adds nothing.
            vectorScale[axis] = scale[axis];
            openGLScale[axis] = 1.0;
        }
    }
}

// Measures the clip at time 0 but reads its scale at the given time, so an animated scale moves
// the split while an animated size does not.
void calculateScalesAtTimeWithLimit(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                    long long time, double limit, double* openGLScale, double* vectorScale) {
    double scale[3] = {1, 1, 1};
    loadEdgeModdedVector(scale, clip, time, clip->scale());
    auto const& geometry = geometryOf(*clip);
    calculateVectorAndOpenGLScales(geometry.width(SafeRational(0)), geometry.height(SafeRational(0)), scale,
                                   limit, openGLScale, vectorScale);
}

// Builds the clip's transform with the caller's scale in place of the clip's own; translation,
// rotation, shear and anchor still come from the clip at the time.
VtMediaLib::TransformMatrix
openGLTransformWithScaleAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                               double const* scale, long long time) {
    double translation[3] = {}, rotation[3] = {}, shear[3] = {}, anchor[3] = {};
    loadEdgeModdedVector(translation, clip, time, clip->translation());
    loadEdgeModdedVector(rotation, clip, time, clip->rotation());
    loadEdgeModdedVector(shear, clip, time, clip->shear());
    loadEdgeModdedVector(anchor, clip, time, clip->anchor());
    // Rounds the translation to whole units with halves going up, 2.5 to 3 and -2.5 to -2. A
    // fractional translation would put the edges of an unscaled picture between pixels, where it
    // cannot be copied texel for texel. The anchor keeps its fraction.
    VtMediaLib::Point const t(std::floor(translation[0] + 0.5), std::floor(translation[1] + 0.5),
                              std::floor(translation[2] + 0.5));
    return VtMediaLib::GraphicsUtil::calcTransformFromComponents(
        scale, t, rotation, shear, VtMediaLib::Point(anchor[0], anchor[1], anchor[2]));
}

// The three factors multiply the clip's own scale instead of replacing it: a clip scaled by 2 with
// sx = 0.5 comes out at 1 in x.
VtMediaLib::TransformMatrix openGLTransformAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                                  long long time, double sx, double sy, double sz) {
    double scale[3] = {1, 1, 1};
    loadEdgeModdedVector(scale, clip, time, clip->scale());
    scale[0] *= sx;
    scale[1] *= sy;
    scale[2] *= sz;
    return openGLTransformWithScaleAtTime(clip, scale, time);
}

// Composes the matrices a render uses. Each append multiplies from the right, so an object point
// meets the clip's transform first, then the camera, the offset and last the scale. The offset is
// therefore scaled as well: at scale 0.5 an offset of 100 moves the picture by 50. Changing the
// order of the appends changes the result.
void calculateMatrices(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                       VtMediaLib::Timeline const& timeline, VtMediaLib::Rect<int> const& viewport,
                       double scale, double offsetX, double offsetY, VtMediaLib::TransformMatrix& modelView,
                       VtMediaLib::TransformMatrix& projection) {
    using VtMediaLib::TransformMatrix;
    // The camera and projection are asked in timeline time, the clip's transform in clip time. At
    // time 30 in a clip that starts at 600, the camera is read at 630 and the clip at 30.
    long long const timelineTime = time + clip->trackRange().start();
    modelView = TransformMatrix::scale(scale, scale, 1);
    modelView.append(TransformMatrix::translate(offsetX, offsetY, 0));
    modelView.append(timeline.cameraTransformAtTime(timelineTime));
    modelView.append(clip->transformAtTime(SafeRational(time)));
    projection = timeline.projectionTransformAtTime(timelineTime, viewport);
}

// Projects to window coordinates and sets z to 0, so the results can be used as flat positions;
// the depth is lost.
VtMediaLib::Point windowPtFromObjectPt(VtMediaLib::Point const& point,
                                       VtMediaLib::TransformMatrix const& modelView,
                                       VtMediaLib::TransformMatrix const& projection,
                                       VtMediaLib::Rect<int> const& viewport) {
    VtMediaLib::Point const p = VtMediaLib::GraphicsUtil::project(point, modelView, projection, viewport);
    return VtMediaLib::Point(p.x(), p.y(), 0);
}

// Maps corner by corner and keeps their order, so corner i of the result belongs to corner i of
// the quad, even when the transform mirrors or turns it.
VtMediaLib::Quad windowQuadFromObjectQuad(VtMediaLib::Quad const& quad,
                                          VtMediaLib::TransformMatrix const& modelView,
                                          VtMediaLib::TransformMatrix const& projection,
                                          VtMediaLib::Rect<int> const& viewport) {
    VtMediaLib::Point corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = windowPtFromObjectPt(quad.at(i), modelView, projection, viewport);
    return VtMediaLib::Quad(corners[0], corners[1], corners[2], corners[3]);
}

// Starts from the rectangle the crop leaves at the time, so cropped parts lie outside the result.
VtMediaLib::Quad windowQuad(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                            VtMediaLib::Timeline const& timeline, VtMediaLib::Rect<int> const& viewport,
                            double scale, double offsetX, double offsetY) {
    VtMediaLib::TransformMatrix modelView;
    VtMediaLib::TransformMatrix projection;
    calculateMatrices(time, clip, timeline, viewport, scale, offsetX, offsetY, modelView, projection);
    VtMediaLib::Quad const object(clip->geometryCropRectAtTime(SafeRational(time)));
    return windowQuadFromObjectQuad(object, modelView, projection, viewport);
}

// The camera and projection come from the timeline, so a render without one has no answer and
// throws. The local pointer keeps the timeline alive during the call.
VtMediaLib::Quad windowQuad(long long time, std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                            ProjectRenderInfo const& info) {
    std::shared_ptr<VtMediaLib::Timeline const> const timeline = info.timeline();
    if (!timeline)
        throw VtRenderLibException("window quad asked of a render without a timeline");
    return windowQuad(time, clip, *timeline, info.viewport(), info.scale(), info.offsetX(), info.offsetY());
}

// Widens the quad for frame effects; other effects leave it alone, and so does a clip that cannot
// hold effects. The time goes unused.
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
        // Every frame starts again from the given quad, not from the result so far, so with
        // several frame effects the last one decides. If its rectangle is empty, the given quad
        // comes back.
        VtMediaLib::Rect<int> const frame = POEffectFrame::boundingRectForEffect(effect);
        if (frame.width() == 0 || frame.height() == 0) {
            result = quad;
            continue;
        }
        double const minX = quad.minX();
        double const minY = quad.minY();
        // Centres the frame on the quad's bounding box. A quad from x 100 to 300 with a frame 240
        // wide gives 100 - (240 - 200) / 2 = 80, so the frame reaches 20 beyond both sides. The
        // result is upright even when the quad is turned.
        double const x = minX - (frame.width() - (quad.maxX() - minX)) / 2;
        double const y = minY - (frame.height() - (quad.maxY() - minY)) / 2;
        result = VtMediaLib::Quad(VtMediaLib::Rect<double>(x, y, frame.width(), frame.height()));
    }
    return result;
}

namespace {

// Whether drawing a quad with the current state writes every covered pixel as the texel of an
// opaque texture at full colour: nothing tests, masks, culls, fogs or mixes the fragment, and
// blending, if on, keeps the source whole when its alpha is 1.
bool stateWritesOpaqueTexelsUnchanged() {
    // Each of these can drop or alter a fragment of a drawn quad, whereas a copy would go ahead
    // regardless, so one that is enabled rules the copy out.
    for (GLenum const capability :
         {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_COLOR_LOGIC_OP, GL_CULL_FACE, GL_POLYGON_STIPPLE,
          GL_FOG, GL_LIGHTING, GL_COLOR_SUM, GL_FRAMEBUFFER_SRGB}) {
        if (glIsEnabled(capability))
            return false;
    }
    // The number of clip planes depends on the OpenGL implementation, so it is asked for before
    // they are checked one by one.
    GLint clipPlanes = 0;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &clipPlanes);
    for (GLint i = 0; i < clipPlanes; ++i) {
        if (glIsEnabled(static_cast<GLenum>(GL_CLIP_PLANE0 + i)))
            return false;
    }
    // At alpha 1 the accepted source factors are 1 and the accepted destination factors are 0, so
    // adding leaves the source: 200 * 1 + 90 * 0 = 200. Factors outside these two pairs, or
    // another equation, count as mixing even where they might come out the same.
    if (glIsEnabled(GL_BLEND)) {
        GLint srcRgb = 0, srcAlpha = 0, dstRgb = 0, dstAlpha = 0, equationRgb = 0, equationAlpha = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equationAlpha);
        auto const keepsSource = [](GLint f) { return f == GL_ONE || f == GL_SRC_ALPHA; };
        auto const dropsDestination = [](GLint f) { return f == GL_ZERO || f == GL_ONE_MINUS_SRC_ALPHA; };
        if (!keepsSource(srcRgb) || !keepsSource(srcAlpha) || !dropsDestination(dstRgb) ||
            !dropsDestination(dstAlpha) || equationRgb != GL_FUNC_ADD || equationAlpha != GL_FUNC_ADD)
            return false;
    }
    // A write into the texture takes no notice of the colour mask, so a quad drawn with a channel
    // masked would give other pixels.
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    if (!mask[0] || !mask[1] || !mask[2] || !mask[3])
        return false;
    // Holds the modes of front and back faces; lines or points would leave most of the quad's
    // pixels untouched.
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    if (polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL)
        return false;
    // With white as the current colour, both accepted modes pass the texel on as it is. This is
    // the mode of the active texture unit.
    GLint environment = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
    if (environment != GL_MODULATE && environment != GL_REPLACE)
        return false;
    // Multisampling or a channel depth other than 8 bits could change the values on their way into
    // the framebuffer, so just plain 8-bit targets pass.
    GLint samples = 0, red = 0, green = 0, blue = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    return samples == 0 && red == 8 && green == 8 && blue == 8;
}

// Lets through the small errors of single-precision matrices: 99.99995 counts as whole, 99.9 does
// not.
bool nearWhole(double v) {
    return std::abs(v - std::round(v)) < 1e-4;
}

// The window pixels that a box from (left, bottom) to (right, top) drawn under the current matrices
// covers, when it stays upright and flat and its edges land on whole pixels inside the viewport.
struct WindowBox {
    // The lower left pixel is inside the box and the upper right one is just outside, so x1 - x0
    // is the width in pixels.
    GLint x0 = 0;
    GLint y0 = 0;
    GLint x1 = 0;
    GLint y1 = 0;
    // As OpenGL reports it: x, y, width, height. clearDrawsBox compares the box with it.
    GLint viewport[4] = {};
};

// With cutAtViewport, the parts beyond the viewport are cut off and only the edges inside it need to
// land on whole pixels.
std::optional<WindowBox> windowBoxOf(double left, double bottom, double right, double top,
                                     bool cutAtViewport = false) {
    GLfloat modelView[16] = {};
    GLfloat projection[16] = {};
    WindowBox box;
    GLint* const viewport = box.viewport;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // m(row, column) of projection x model-view; OpenGL stores columns first.
    auto const m = [&](int row, int column) {
        double sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += static_cast<double>(projection[k * 4 + row]) * modelView[column * 4 + k];
        return sum;
    };
    // Upright and flat: x and y stay apart, nothing turns into depth or perspective, and the box's
    // plane (z 0) lies inside the clip volume.
    double const clipW = m(3, 3);
    // The entries must be exactly 0, so even a tiny rotation or tilt gives no box. With row 3
    // reduced to m(3, 3), every corner is divided by the same w, which must be positive. m(2, 3)
    // is the depth of the whole box, and beyond w on either side it would be clipped away.
    if (m(0, 1) != 0 || m(1, 0) != 0 || m(2, 0) != 0 || m(2, 1) != 0 || m(3, 0) != 0 || m(3, 1) != 0 ||
        !(clipW > 0) || std::abs(m(2, 3)) > clipW)
        return std::nullopt;
    // Goes from clip coordinates through the range -1 to 1 to window pixels. With a viewport from
    // 0, 1920 wide, -1 gives 0, 0 gives 960 and 1 gives 1920.
    auto const windowX = [&](double x) {
        return viewport[0] + viewport[2] * ((m(0, 0) * x + m(0, 3)) / clipW + 1) / 2;
    };
    auto const windowY = [&](double y) {
        return viewport[1] + viewport[3] * ((m(1, 1) * y + m(1, 3)) / clipW + 1) / 2;
    };
    double const windowLeft = windowX(left);
    double const windowRight = windowX(right);
    double const windowBottom = windowY(bottom);
    double const windowTop = windowY(top);
    // An edge beyond the viewport, when cut there, stands on the viewport's own edge.
    auto const edge = [&](double value, GLint low, GLint high, GLint& out) {
        // With a viewport from 0 to 1920, a left edge at -12.3 becomes 0 and passes although it is
        // not whole. Without cutting it has to be whole like any other edge.
        if (cutAtViewport && (value <= low || value >= high)) {
            out = value <= low ? low : high;
            return true;
        }
        // out is set even when the edge fails; the caller then gives up the whole box.
        out = static_cast<GLint>(std::round(value));
        return nearWhole(value);
    };
    GLint const viewRight = viewport[0] + viewport[2];
    GLint const viewTop = viewport[1] + viewport[3];
    if (!edge(windowLeft, viewport[0], viewRight, box.x0) ||
        !edge(windowRight, viewport[0], viewRight, box.x1) ||
        !edge(windowBottom, viewport[1], viewTop, box.y0) || !edge(windowTop, viewport[1], viewTop, box.y1))
        return std::nullopt;
    // Turns down a mirrored box, whose right edge lies left of its left one, and an empty one. A
    // box wholly beyond one side of the viewport ends here too, as both its edges were cut to the
    // same value, such as 1920 and 1920.
    if (box.x1 <= box.x0 || box.y1 <= box.y0 || box.x0 < viewport[0] || box.y0 < viewport[1] ||
        box.x1 > viewport[0] + viewport[2] || box.y1 > viewport[1] + viewport[3])
        return std::nullopt;
    return box;
}

// Software rasterizers copy unmirrored rows as memory but put a mirrored blit through their whole
// fragment pipeline, which costs as much as the quad it replaces.
bool rowsCopyCheaperThanMirroredBlit() {
    // glGetString returns null on an error, so the pointer is tested before it is searched.
    auto const* renderer = reinterpret_cast<char const*>(glGetString(GL_RENDERER));
    return renderer != nullptr &&
           (std::strstr(renderer, "llvmpipe") != nullptr || std::strstr(renderer, "softpipe") != nullptr);
}

// Where a w x h quad, drawn centred on the origin under the current matrices, shows the texels
// from (sx0, sy0) to (sx1, sy1) of the bound rectangle texture on the window pixels from (x0, y0)
// to (x1, y1), one texel each, unfiltered: the quad is upright and lands on whole pixels inside the
// viewport, and the state writes opaque texels unchanged. A source corner above or right of its
// opposite one marks a mirrored quad.
struct OneTexelPerPixel {
    // blitOneTexelPerPixel unpacks these fields by position, so a change of their order or number
    // has to be made there as well.
    GLint sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    GLint x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GLint textureWidth = 0, textureHeight = 0;
};

// Needs the texture bound as the rectangle texture and the quad's matrices already loaded, since
// it asks OpenGL for both. It draws nothing and changes no state.
std::optional<OneTexelPerPixel> oneTexelPerPixel(TextureCoordinates const& c, int w, int h) {
    // Corners 0 and 1 must share an x, as must 2 and 3, and 0 and 3 must share a y, as must 1 and
    // 2; a picture turned by a quarter fails this. The extents are compared without sign, so
    // mirrored pictures pass and are told apart later by their corners.
    bool const box = c.x(0) == c.x(1) && c.x(2) == c.x(3) && c.y(0) == c.y(3) && c.y(1) == c.y(2);
    if (!box || std::abs(static_cast<double>(c.x(3)) - c.x(0)) != w ||
        std::abs(static_cast<double>(c.y(1)) - c.y(0)) != h)
        return std::nullopt;
    // A corner at a fraction, such as 0.5, would make the quad filter two neighbouring texels into
    // one pixel, which a copy cannot do.
    for (int i = 0; i < 4; ++i) {
        if (c.x(i) != std::trunc(c.x(i)) || c.y(i) != std::trunc(c.y(i)))
            return std::nullopt;
    }
    OneTexelPerPixel copy;
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &copy.textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_HEIGHT, &copy.textureHeight);
    // Beyond its edges the texture has no texels to copy, while a quad would still draw something
    // there, so coordinates that reach outside are turned down. So are formats other than the two
    // 8-bit ones with four channels.
    if ((format != GL_RGBA8 && format != GL_RGBA) || std::min(c.x(0), c.x(3)) < 0 ||
        std::max(c.x(0), c.x(3)) > copy.textureWidth || std::min(c.y(0), c.y(1)) < 0 ||
        std::max(c.y(0), c.y(1)) > copy.textureHeight)
        return std::nullopt;

    // Halved as doubles so that odd sizes stay centred: w = 101 spans -50.5 to 50.5, and lands on
    // whole pixels only if the matrices shift it by half a pixel.
    double const halfW = w / 2.0;
    double const halfH = h / 2.0;
    std::optional<WindowBox> const window = windowBoxOf(-halfW, -halfH, w - halfW, h - halfH);
    // A box of another size means the picture is scaled, so texels and pixels no longer match one
    // to one.
    if (!window || window->x1 - window->x0 != w || window->y1 - window->y0 != h)
        return std::nullopt;
    if (!stateWritesOpaqueTexelsUnchanged())
        return std::nullopt;
    copy.x0 = window->x0;
    copy.x1 = window->x1;
    copy.y0 = window->y0;
    copy.y1 = window->y1;
    // The quad's lower left vertex shows texture corner 0, its lower right corner 3, its upper left
    // corner 1.
    copy.sx0 = static_cast<GLint>(c.x(0));
    copy.sx1 = static_cast<GLint>(c.x(3));
    copy.sy0 = static_cast<GLint>(c.y(0));
    copy.sy1 = static_cast<GLint>(c.y(1));
    return copy;
}

// Copies the texels of a w x h quad, drawn centred on the origin under the current matrices, to the
// pixels it covers when it is such a copy (oneTexelPerPixel). Returns false, with nothing drawn,
// when the quad is not such a copy.
bool blitOneTexelPerPixel(GLuint texture, TextureCoordinates const& c, int w, int h) {
    std::optional<OneTexelPerPixel> const copy = oneTexelPerPixel(c, w, h);
    if (!copy)
        return false;
    // Makes the texture the source the blits read from. If that does not come out complete,
    // nothing is drawn and the false result sends the caller on to the quad.
    ScopedReadTexture const source(texture);
    if (source.complete()) {
        auto const [sx0, sy0, sx1, sy1, x0, y0, x1, y1, tw, th] = *copy;
        // An upside-down picture goes over in blits of one row, none of them mirrored. With sy0 =
        // 1080 and sy1 = 0, row 0 copies the texels between 1079 and 1080 to the lowest window
        // row, and row 1079 those between 0 and 1 to the highest. A picture mirrored from left to
        // right takes the single blit.
        if (sy1 < sy0 && sx0 < sx1 && rowsCopyCheaperThanMirroredBlit()) {
            for (GLint row = 0; row < h; ++row)
                glBlitFramebuffer(sx0, sy0 - 1 - row, sx1, sy0 - row, x0, y0 + row, x1, y0 + row + 1,
                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
        } else {
            // Swapped source corners make the blit mirror the picture by itself. As the sizes are
            // equal, GL_NEAREST takes each texel exactly once.
            glBlitFramebuffer(sx0, sy0, sx1, sy1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    return source.complete();
}

// The same copy with the texels taken from the picture the bound texture is yet to hold, written
// straight into the rectangle texture the framebuffer draws into: the very bytes the texture and
// a blit from it would give, one whole-picture copy fewer. False, with nothing written, where the
// quad is no such copy, is mirrored, or the framebuffer draws elsewhere than into one such texture.
bool writeOneTexelPerPixel(GLuint texture, PixelBuffer const& picture, TextureCoordinates const& c, int w,
                           int h, HeldBackClear* heldBackClear) {
    // Reads size and format from the bound texture, so its storage must exist already, even though
    // the picture has not been put into it.
    std::optional<OneTexelPerPixel> const copy = oneTexelPerPixel(c, w, h);
    // An upload cannot mirror, and it puts the first row of memory lowest, hence the picture must
    // have its bottom row first. The sizes must agree because the source corners were checked
    // against the texture, not the picture. The scissor test would cut a quad but not an upload.
    if (!copy || copy->sx1 < copy->sx0 || copy->sy1 < copy->sy0 || !picture.bottomRowFirst() ||
        picture.width() != copy->textureWidth || picture.height() != copy->textureHeight ||
        glIsEnabled(GL_SCISSOR_TEST))
        return false;
    // The default framebuffer draws to a buffer of the window, which is no texture, so it fails
    // here; a renderbuffer fails at the type below.
    GLint drawBuffer = 0, type = 0, name = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    if (drawBuffer != GL_COLOR_ATTACHMENT0)
        return false;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_TEXTURE)
        return false;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    // Without a name there is nothing to write into, and the target must not be the very texture
    // the quad would be drawn from.
    if (name == 0 || static_cast<GLuint>(name) == texture)
        return false;
    // Takes the place of the source texture while the target is measured and written. From here on
    // the path runs through to the end, where the source is bound again.
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, static_cast<GLuint>(name));
    GLint format = 0, targetWidth = 0, targetHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &targetWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_HEIGHT, &targetHeight);
    // Attached as a rectangle texture: another kind reads no size here.
    bool const fits = (format == GL_RGBA8 || format == GL_RGBA) && copy->x1 <= targetWidth &&
                      copy->y1 <= targetHeight && copy->x0 >= 0 && copy->y0 >= 0;
    // This must come before the upload, as a clear made afterwards would wipe out the picture. It
    // runs only once the write is certain: with fits false the clear stays pending for the slower
    // path.
    if (fits && heldBackClear) {
        // Written over every pixel, the framebuffer needs no clear; otherwise the clear goes first.
        GLint drawn = 0;
        // The clear may be dropped only if it belongs to the framebuffer drawn into now and the
        // copy fills it. On a 1920 x 1080 target a copy 1900 wide leaves a strip of 20 pixels that
        // still needs the clear.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        if (static_cast<unsigned>(drawn) == heldBackClear->framebuffer() && copy->x0 == 0 && copy->y0 == 0 &&
            copy->x1 == targetWidth && copy->y1 == targetHeight)
            heldBackClear->drop();
        else
            heldBackClear->settle();
    }
    if (fits) {
        ScopedPixelUnpack const unpack;
        // Row length and skips pick the visible part out of the whole picture. With a picture 200
        // wide, sx0 = 10 and sy0 = 5, the first pixel read is number 5 * 200 + 10 = 1010.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.width());
        glPixelStorei(GL_UNPACK_SKIP_ROWS, copy->sy0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, copy->sx0);
        // As the picture's texture is filled (GenericTexture's upload in the picture's byte order).
        GLenum const pixelFormat = picture.blueFirst() ? GL_BGRA : GL_RGBA;
        // The reversed packed type takes blue from the lowest byte of a 32-bit word, which comes
        // first in memory on a little-endian machine. Both combinations read four bytes a pixel.
        GLenum const pixelType = picture.blueFirst() ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_BYTE;
        glTexSubImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, copy->x0, copy->y0, w, h, pixelFormat, pixelType,
                        picture.pixels());
    }
    // Done whether or not the write took place, as the caller may go on to draw from the source
    // texture.
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
    return fits;
}

} // namespace

namespace {

// Whether a clear gives the pixels that an untextured box from (left, bottom) to (right, top) would.
bool clearDrawsBox(double left, double bottom, double right, double top) {
    // All four edges must stand on the viewport's edges; a box one pixel short on one side gives
    // false.
    std::optional<WindowBox> const box = windowBoxOf(left, bottom, right, top);
    if (!box || box->x0 != box->viewport[0] || box->y0 != box->viewport[1] ||
        box->x1 != box->viewport[0] + box->viewport[2] || box->y1 != box->viewport[1] + box->viewport[3])
        return false;
    // A texture that the box would show, or a test the clear would skip, makes the two differ.
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &texture);
    // Worked out before the next query, which reuses the same variable for the 2D binding.
    bool const textured = glIsEnabled(GL_TEXTURE_RECTANGLE_ARB) && texture != 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    return !textured && !(glIsEnabled(GL_TEXTURE_2D) && texture != 0) && !glIsEnabled(GL_SCISSOR_TEST) &&
           stateWritesOpaqueTexelsUnchanged();
}

// Puts the earlier clear colour back, so that other code that clears without setting a colour
// keeps its own. Colour mask and scissor test still apply to the clear, so callers have to see to
// them.
void clearInColour(float red, float green, float blue) {
    GLfloat previous[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

} // namespace

// The box is given in the units of the current matrices. On false nothing has been drawn and the
// caller still has to draw the box.
bool clearViewportCoveredByBox(double left, double bottom, double right, double top, float red, float green,
                               float blue) {
    if (!clearDrawsBox(left, bottom, right, top))
        return false;
    clearInColour(red, green, blue);
    return true;
}

// Cuts the box at the viewport: with a viewport from 0 to 1920, a box from -100.5 to 500 gives 0
// to 500. An empty result does not mean that nothing shows, since a turned box or one with a
// fractional edge inside the viewport gives none either.
std::optional<WindowPixels> windowPixelsOfBox(double left, double bottom, double right, double top) {
    std::optional<WindowBox> const box = windowBoxOf(left, bottom, right, top, true);
    if (!box)
        return std::nullopt;
    return WindowPixels{box->x0, box->y0, box->x1, box->y1};
}

// Remembers the framebuffer bound at this moment, because another may be bound by the time the
// clear is settled. Nothing is cleared yet.
HeldBackClear::HeldBackClear(float red, float green, float blue) : m_colour{red, green, blue} {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    m_framebuffer = static_cast<unsigned>(bound);
}

// Carries out the postponed clear on the remembered framebuffer and leaves binding, mask and
// scissor test as it found them.
void HeldBackClear::settle() {
    // Lets several drawing paths call this without harm; a second clear would wipe out what was
    // drawn after the first.
    if (m_done)
        return;
    m_done = true;
    // Whoever draws first may have bound, enabled or masked something else meanwhile.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    GLboolean const scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    // An active scissor test or colour mask would leave old pixels or channels in place, so both
    // are lifted for the clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    clearInColour(m_colour[0], m_colour[1], m_colour[2]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(bound));
}

// Makes the same test as clearViewportCoveredByBox but leaves the clear to the object put into
// held. On false held stays as it was and the box is still to be drawn. The state is tested now,
// while settle runs later, which is why settle sets mask and scissor test itself.
bool holdBackClearOfViewportCoveredByBox(double left, double bottom, double right, double top, float red,
                                         float green, float blue, std::optional<HeldBackClear>& held) {
    if (!clearDrawsBox(left, bottom, right, top))
        return false;
    held.emplace(red, green, blue);
    return true;
}

// Tells whether the antialiasing shader can adjust the colours while it draws the quad, without a
// pass of its own beforehand. Effects in the list rule this out: they are handed the texture
// before the quad is drawn, so they would see unadjusted colours.
bool drawsColourAdjustmentWithTheQuad(unsigned int texture, TextureCoordinates const& coordinates,
                                      std::shared_ptr<Shaders> const& shaders,
                                      std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects) {
    if ((exoEffects && !exoEffects->empty()) || !shaders || texture == 0)
        return false;
    AntialiasingShader* const antialiasing = shaders->antialiasingShader();
    if (!antialiasing || !antialiasing->adjustsColours())
        return false;
    // Level and wrap parameters can only be asked of a bound texture.
    ScopedBindTexture const bound(GL_TEXTURE_RECTANGLE_ARB, texture);
    GLint width = 0, height = 0, format = 0, wrapS = 0, wrapT = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_T, &wrapT);
    // The pass's framebuffer texture holds 8 bits a channel and clamps at the picture's edges.
    return width > 0 && height > 0 && (format == GL_RGBA8 || format == GL_RGBA) &&
           wrapS == GL_CLAMP_TO_EDGE && wrapT == GL_CLAMP_TO_EDGE &&
           coordinates ==
               TextureCoordinates().setAsBox(static_cast<float>(width), static_cast<float>(height));
}

// Draws the picture centred on the origin of model, by the cheapest way that gives the right
// pixels. Effects come first, then the direct write, the blit, and the quad with or without the
// shader. The two copies need an opaque texture, full opacity and no colour adjustment.
void renderQuad(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long time,
                unsigned int texture, TextureEffectParams const& params,
                std::shared_ptr<Shaders> const& shaders, VtMediaLib::TransformMatrix const& model,
                ProjectRenderInfo const& info,
                std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects, bool opaqueTexture,
                PictureShortcuts const* shortcuts) {
    TextureCoordinates const& coordinates = params.coordinates();
    int const w = static_cast<int>(static_cast<float>(coordinates.width()));
    int const h = static_cast<int>(static_cast<float>(coordinates.height()));
    // A crop that leaves nothing draws nothing, and nothing casts a shadow or a reflection either.
    if (w <= 0 || h <= 0)
        return;
    // Wraps the texture with the size of the visible part, not of the whole texture, for the
    // effects below.
    std::shared_ptr<GenericTexture> const picture = GenericTexture::create(
        static_cast<unsigned>(w), static_cast<unsigned>(h), texture, GL_TEXTURE_RECTANGLE_ARB);
    SafeRational const clipTime(time);
    auto const opacity =
        static_cast<float>(clip->transformedDoubleParameterValueAtTime(clip->opacity(), clipTime));
    // White leaves the texels as they are and the alpha carries the opacity, so at opacity 1 the
    // quad shows the plain picture.
    ScopedColor4f const color(1, 1, 1, opacity, true);
    // Anything but a copy of the picture as it is draws from the texture, over the cleared frame.
    PixelBuffer const* notInTexture = shortcuts ? shortcuts->notInTexture : nullptr;
    HeldBackClear* const heldBackClear = shortcuts ? shortcuts->heldBackClear : nullptr;
    // Prepares for all drawing that needs the texture filled or the frame cleared. It may run
    // twice, before the effects and before the blit: a settled clear is not repeated, and
    // notInTexture is emptied so that the texture is filled once.
    auto const drawTheSlowWay = [&] {
        if (heldBackClear)
            heldBackClear->settle();
        if (notInTexture) {
            shortcuts->fillTexture();
            notInTexture = nullptr;
        }
    };
    // Effects may read the texture and draw beneath the picture, so both have to be ready before
    // them. This also rules out the direct write further down, as notInTexture is empty
    // afterwards.
    if (exoEffects && !exoEffects->empty()) {
        drawTheSlowWay();
        // Whether an effect applies is asked in parameter time, while the effect itself is given
        // the clip time.
        VtMediaLib::RationalTime const parameterTime = clip->toParameterTime(clip->opacity(), clipTime);
        for (auto const& effect : *exoEffects) {
            if (effect->shouldApplyEffect(parameterTime))
                effect->applyEffectPreRender(time, *picture, coordinates, opacity, model, info);
        }
    }
    // Pushed after the effects, which get model as an argument instead, and undone at every return
    // below, early ones included.
    ScopedPushPopMatrix const matrix(GL_MODELVIEW);
    multiplyMatrixToOpenGL(model);
    // The copy tests read size and format from this binding, so it has to come before them.
    ScopedBindTexture const bound(GL_TEXTURE_RECTANGLE_ARB, texture, 0);
    // The values are held whole even without an adjustment, so that no path reads an unset one.
    bool const adjustment = shortcuts && shortcuts->adjustment;
    ColourAdjustmentPositions const positions =
        adjustment ? *shortcuts->adjustment : ColourAdjustmentPositions();
    // The common case of a picture shown as it is: a copy draws the same pixels far more cheaply than
    // the filtered, antialiased and blended quad.
    if (opaqueTexture && opacity == 1.0f && notInTexture && !adjustment &&
        writeOneTexelPerPixel(texture, *notInTexture, coordinates, w, h, heldBackClear))
        return;
    // Reached when the direct write was not possible. The blit and the quad both read the texture
    // and draw over the frame, so the picture must be in the one and the clear done on the other.
    drawTheSlowWay();
    if (opaqueTexture && opacity == 1.0f && !adjustment && blitOneTexelPerPixel(texture, coordinates, w, h))
        return;
    AntialiasingShader* const antialiasing = shaders ? shaders->antialiasingShader() : nullptr;
    // Without the shader the quad is drawn with the plain OpenGL state, which leaves its edges
    // unsmoothed.
    if (antialiasing == nullptr) {
        OpenGLUtil::renderQuad(coordinates, w, h);
        return;
    }
    // The whole-texel origin of the coordinates, which differs from zero when the crop takes
    // something off at that corner.
    VtMediaLib::Point const origin = coordinates.originPoint();
    antialiasing->setTextureCoordinateOffset(static_cast<int>(std::trunc(origin.x())),
                                             static_cast<int>(std::trunc(origin.y())));
    if (adjustment) {
        // The same test of size and whole pixels as for the copies, under the matrices now loaded.
        // It tells the shader whether each pixel shows exactly one texel.
        std::optional<WindowBox> const window = windowBoxOf(-w / 2.0, -h / 2.0, w - w / 2.0, h - h / 2.0);
        bool const texelForPixel = window && window->x1 - window->x0 == w && window->y1 - window->y0 == h;
        antialiasing->setColourAdjustment(positions.saturation, positions.contrast, positions.brightness,
                                          opaqueTexture, texelForPixel);
    }
    ScopedShader const shader(antialiasing);
    OpenGLUtil::renderQuad(coordinates, w, h);
}

// Puts a cropped picture where the uncropped one would show it. renderQuad centres whatever part
// is left on the origin, so the centre is moved by half the difference between opposite crops.
void renderCroppedQuad(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long time,
                       unsigned int texture, TextureEffectParams const& params,
                       std::shared_ptr<Shaders> const& shaders, VtMediaLib::TransformMatrix const& model,
                       ProjectRenderInfo const& info,
                       std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects,
                       bool opaqueTexture, PictureShortcuts const* shortcuts) {
    auto const& geometry = geometryOf(*clip);
    auto const crop = geometry.geometryCropParam();
    double values[4] = {};
    // Kept untruncated, unlike in cropAt, because the division by the media scale has to come
    // before the truncation. At scale 1.5 a crop of 4.5 is 3 texels, but truncated first it would
    // give 2.
    for (int i = 0; i < 4; ++i)
        values[i] = clip->parameterValueAtTime(crop->at(i), SafeRational(time));
    // A crop that leaves no picture must not draw the crossed-over texture coordinates, which would
    // show a mirrored strip of it.
    double const w = std::trunc(geometry.width(SafeRational(time)));
    double const h = std::trunc(geometry.height(SafeRational(time)));
    // A clip 100 wide with 60 off the left and 50 off the right has -10 left, so nothing is drawn.
    if (w - std::trunc(values[0]) - std::trunc(values[2]) <= 0 ||
        h - std::trunc(values[1]) - std::trunc(values[3]) <= 0)
        return;
    double const sx = params.mediaScaleX();
    double const sy = params.mediaScaleY();
    // Whole texture pixels: a crop in media pixels shrinks the texture by itself over the media scale.
    double offsetX = (std::trunc(values[0] / sx) - std::trunc(values[2] / sx)) * 0.5;
    // Bottom minus top, as y grows upwards: 8 texels off the bottom alone move the centre up by 4.
    // In x, 20 off the left alone move it right by 10.
    double offsetY = (std::trunc(values[3] / sy) - std::trunc(values[1] / sy)) * 0.5;
    // An odd size, centred, would have its edges on halves; this moves them to whole units, from
    // -50.5 and 50.5 to -50 and 51 at width 101. It goes by the uncropped size: with 1 off the
    // left, the quad of 100 moves by 0.5 + 0.5 = 1 to -49 and 51, so its right edge stays in
    // place.
    if (static_cast<long long>(w) % 2 != 0)
        offsetX += 0.5;
    if (static_cast<long long>(h) % 2 != 0)
        offsetY += 0.5;
    if (offsetX == 0 && offsetY == 0) {
        renderQuad(clip, time, texture, params, shaders, model, info, exoEffects, opaqueTexture, shortcuts);
        return;
    }
    VtMediaLib::TransformMatrix moved = model;
    // Appended, the shift acts in the clip's own units before model scales or turns it, so it
    // follows a rotated clip.
    moved.append(VtMediaLib::TransformMatrix::translate(offsetX, offsetY, 0));
    renderQuad(clip, time, texture, params, shaders, moved, info, exoEffects, opaqueTexture, shortcuts);
}

} // namespace VtRenderLib::POVisualMediaUtil
