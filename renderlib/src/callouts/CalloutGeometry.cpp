/*
 * Reads a clip's edge-modified placement components and turns them into a model matrix, and splits
 * the clip's scale between picture drawing and OpenGL. The caller obtains the split first and
 * passes the scale it chooses to the transform, which never reads the clip's own scale. Nothing is
 * kept between calls.
 */
#include "renderlib/callouts/CalloutGeometry.h"

#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "renderlib/core/POVisualMediaUtil.h"

#include <cmath>

namespace VtRenderLib::CalloutGeometry {

VtMediaLib::TransformMatrix
openGLTransformWithScaleAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& callout,
                               double const* scale, long long clipTime) {
    // Zeros stay in place for a component whose vector has fewer than three dimensions, since the
    // loader writes only the dimensions that exist.
    double translation[3] = {};
    double rotation[3] = {};
    double shear[3] = {};
    double anchor[3] = {};
    POVisualMediaUtil::loadEdgeModdedVector(translation, callout, clipTime, callout->translation());
    POVisualMediaUtil::loadEdgeModdedVector(rotation, callout, clipTime, callout->rotation());
    POVisualMediaUtil::loadEdgeModdedVector(shear, callout, clipTime, callout->shear());
    POVisualMediaUtil::loadEdgeModdedVector(anchor, callout, clipTime, callout->anchor());
    // Halves round upwards, not away from zero: 10.5 becomes 11 and -2.5 becomes -2. The anchor
    // keeps its fraction.
    VtMediaLib::Point const t(std::floor(translation[0] + 0.5), std::floor(translation[1] + 0.5),
                              std::floor(translation[2] + 0.5));
    return VtMediaLib::GraphicsUtil::calcTransformFromComponents(
        scale, t, rotation, shear, VtMediaLib::Point(anchor[0], anchor[1], anchor[2]));
}

void calculateScalesAtTimeWithLimit(std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                    long long clipTime, double limit, double* openGLScale,
                                    double* vectorScale) {
    double scale[3] = {1, 1, 1};
    POVisualMediaUtil::loadEdgeModdedVector(scale, callout, clipTime, callout->scale());
    // The size is fixed at clip time 0, so only the scale makes the split vary over time.
    double const width = callout->width(VtMediaLib::SafeRational(0));
    double const height = callout->height(VtMediaLib::SafeRational(0));
    POVisualMediaUtil::calculateVectorAndOpenGLScales(width, height, scale, limit, openGLScale, vectorScale);
}

} // namespace VtRenderLib::CalloutGeometry
