#include "renderlib/core/POVisualMediaUtil.h"

#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/VisualMedia.h"
#include "renderlib/core/VtRenderLibException.h"
#include "renderlib/gl/OpenGL.h"

#include <cmath>

namespace VtRenderLib::POVisualMediaUtil {

using VtMediaLib::Media;
using VtMediaLib::SafeRational;

namespace {

struct Crop {
    int left, top, right, bottom;
};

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
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<int>(std::trunc(clip.parameterValueAtTime(crop->at(i), SafeRational(time))));
    return {values[0], values[1], values[2], values[3]};
}

} // namespace

void multiplyMatrixToOpenGL(VtMediaLib::TransformMatrix const& m) {
    GLfloat columnMajor[16];
    for (unsigned k = 0; k < 16; ++k)
        columnMajor[k] = static_cast<GLfloat>(m.at(k % 4, k / 4));
    glMultMatrixf(columnMajor);
}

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

VtMediaLib::Point offsetForScreenMetaData(Media const& clip, long long time,
                                          TextureEffectParams const& params) {
    bool const flipped = params.coordinates().textureIsFlipped();
    int w = 0;
    int h = 0;
    TextureCoordinates const box = pixelBox(clip, SafeRational(0), flipped, w, h);
    TextureCoordinates const aligned = croppedCoordinates(clip, box, time, w, h).roundToIntegerCoordinates();
    double const y = flipped ? aligned.y2() : aligned.y0();
    return VtMediaLib::Point(-aligned.x0(), -y, 0);
}

} // namespace

TextureCoordinates getCroppedCoordinates(std::shared_ptr<Media const> const& clip,
                                         TextureCoordinates const& coordinates, long long time,
                                         int textureWidth, int textureHeight) {
    return croppedCoordinates(*clip, coordinates, time, textureWidth, textureHeight);
}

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
    if (clip == nullptr || dynamic_cast<VtMediaLib::VisualMedia const*>(clip) == nullptr)
        return VtMediaLib::Point(0, 0, 0);
    return offsetForScreenMetaData(*clip, time, params);
}

void calculateVectorAndOpenGLScales(double width, double height, double const* scale, double limit,
                                    double* openGLScale, double* vectorScale) {
    double const sizes[2] = {width, height};
    for (int axis = 0; axis < 2; ++axis) {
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
    double scale[3] = {1, 1, 1};
    loadEdgeModdedVector(scale, clip, time, clip->scale());
    auto const& geometry = geometryOf(*clip);
    calculateVectorAndOpenGLScales(geometry.width(SafeRational(0)), geometry.height(SafeRational(0)), scale,
                                   limit, openGLScale, vectorScale);
}

VtMediaLib::TransformMatrix
openGLTransformWithScaleAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                               double const* scale, long long time) {
    double translation[3] = {}, rotation[3] = {}, shear[3] = {}, anchor[3] = {};
    loadEdgeModdedVector(translation, clip, time, clip->translation());
    loadEdgeModdedVector(rotation, clip, time, clip->rotation());
    loadEdgeModdedVector(shear, clip, time, clip->shear());
    loadEdgeModdedVector(anchor, clip, time, clip->anchor());
    VtMediaLib::Point const t(std::floor(translation[0] + 0.5), std::floor(translation[1] + 0.5),
                              std::floor(translation[2] + 0.5));
    return VtMediaLib::GraphicsUtil::calcTransformFromComponents(
        scale, t, rotation, shear, VtMediaLib::Point(anchor[0], anchor[1], anchor[2]));
}

VtMediaLib::TransformMatrix openGLTransformAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                                  long long time) {
    double scale[3] = {1, 1, 1};
    loadEdgeModdedVector(scale, clip, time, clip->scale());
    return openGLTransformWithScaleAtTime(clip, scale, time);
}

} // namespace VtRenderLib::POVisualMediaUtil
