// The geometry with which visual render objects place a clip's picture: OpenGL matrices from the
// model's transforms, edge-modified parameter vectors, the clip's crop as texture coordinates,
// the offset of recorded screen positions into a cropped picture, and the split of a scale at the
// texture size limit. Clip times are ticks from the clip's start on its track. Stateless; the
// OpenGL call needs a current context, the rest reads the model under its own locks.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "renderlib/core/TextureCoordinates.h"
#include "renderlib/core/TextureEffectParams.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Parametric;
class VectorParam;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib::POVisualMediaUtil {

// Multiplies the current OpenGL matrix by m.
void multiplyMatrixToOpenGL(VtMediaLib::TransformMatrix const& m);
// Component i of the vector at the clip time, after the clip's edge modifications, into out[i];
// out has room for every component.
void loadEdgeModdedVector(double* out, std::shared_ptr<VtMediaLib::Media const> const& clip, long long time,
                          std::shared_ptr<VtMediaLib::VectorParam const> const& vector);

// The clips below are visual clips; any other throws VtRenderLibException.
// The crop box at the origin, in whole media pixels.
TextureCoordinates getNormalizedCroppedCoordinates(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                   long long time, bool flipped);
// The part of a textureWidth x textureHeight texture that the clip's crop leaves; the top crop
// always removes the picture's top rows.
TextureCoordinates getCroppedCoordinates(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                         TextureCoordinates const& coordinates, long long time,
                                         int textureWidth, int textureHeight);
TextureCoordinates getAlignedCroppedCoordinates(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                TextureCoordinates const& coordinates, long long time,
                                                int textureWidth, int textureHeight);
TextureCoordinates getAlignedCroppedCoordinates(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                long long time, bool flipped);
// What to add to a position recorded on the uncropped screen to land in the cropped picture.
VtMediaLib::Point calculateOffsetForScreenMetaData(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                   long long time, TextureEffectParams const& params);
// (0, 0, 0) for anything that is not a visual clip.
VtMediaLib::Point calculateOffsetForScreenMetaData(VtMediaLib::Parametric const& object, long long time,
                                                   TextureEffectParams const& params);

// Per axis: vectorScale draws content into a texture that stays within the limit, openGLScale is
// what is left to apply when the texture is drawn. Only the first two entries are written.
void calculateVectorAndOpenGLScales(double width, double height, double const* scale, double limit,
                                    double* openGLScale, double* vectorScale);
// The clip's edge-modified x and y scale at the clip time, split for its size at clip time 0.
void calculateScalesAtTimeWithLimit(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                    long long time, double limit, double* openGLScale, double* vectorScale);

// T(translation) Rx Ry Rz S(scale) Sh(shear) T(-anchor) of the clip's edge-modified components at the
// clip time, the translation on whole units; scale holds three factors in place of the clip's own.
VtMediaLib::TransformMatrix
openGLTransformWithScaleAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                               double const* scale, long long time);
// The same with the clip's own edge-modified scale.
VtMediaLib::TransformMatrix openGLTransformAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                                  long long time);

} // namespace VtRenderLib::POVisualMediaUtil
