// The placement of a callout's (or text box's) picture: the clip's model transform with a scale of the
// caller's in place of its own (translation rounded to whole units), and the split of the clip's scale at the
// texture size limit. Stateless; reads the model under its own locks.
#pragma once

#include "medialib/datatypes/TransformMatrix.h"

#include <memory>

namespace VtMediaLib {
class Callout;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib::CalloutGeometry {

// T(translation) Rx Ry Rz S(scale) Sh(shear) T(-anchor) of the edge-modified components at the
// clip time; scale holds three factors.
VtMediaLib::TransformMatrix
openGLTransformWithScaleAtTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& callout,
                               double const* scale, long long clipTime);
// The edge-modified x and y scale at the clip time split for the clip's size at clip time 0:
// vectorScale draws within the limit, openGLScale is the rest. Two entries each.
void calculateScalesAtTimeWithLimit(std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                    long long clipTime, double limit, double* openGLScale,
                                    double* vectorScale);

} // namespace VtRenderLib::CalloutGeometry
