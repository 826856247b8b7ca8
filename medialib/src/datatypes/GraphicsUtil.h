// Turns transform components into a TransformMatrix and back, chains a clip's
// transform with those of its containers, and maps points between object space
// and a window viewport. Static functions only, no state: any thread may call
// them (the model-matrix functions read the model, so the caller must be
// allowed to read it).
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <memory>

namespace VtMediaLib {

class Timeline;
class Track;
class VisualMedia;
class VisualMixer;
class AbstractVisualTrack;

// Components travel as the transformer holds them: scale, rotation (radians
// about x, y, z) and shear (x by y, x by z, y by z) as three doubles each,
// translation and anchor as points. Nothing here reports an error: zero
// lengths and singular matrices give infinite or NaN values.
class GraphicsUtil {
public:
    GraphicsUtil() = delete;

    // translate(translation)·Rx·Ry·Rz·scale·shear·translate(−anchor).
    static TransformMatrix calcTransformFromComponents(double const* scale, Point const& translation,
                                                       double const* rotation, double const* shear,
                                                       Point const& anchor);

    // Undoes the translation and shear of a composed matrix; rotation times
    // scale is left in r.
    static void calcTranslationAndShearFromTransform(TransformMatrix const& m, TransformMatrix& r,
                                                     Point& translation, double* shear, Point const& anchor);

    // Scales come out non-negative: a mirror turns into a rotation.
    static void calcComponentsFromTransform(TransformMatrix const& m, double* scale, Point& translation,
                                            double* rotation, double* shear, Point const& anchor);
    // As above, but the signs of the scales are taken from givenScale.
    static void calcComponentsFromTransformGivenScale(TransformMatrix const& m, double const* givenScale,
                                                      double* scale, Point& translation, double* rotation,
                                                      double* shear, Point const& anchor);
    // Takes the rotation as known and reads the (signed) scales off the rest.
    static void calcComponentsFromTransformGivenRotation(TransformMatrix const& m,
                                                         double const* givenRotation, double* scale,
                                                         Point& translation, double* rotation, double* shear,
                                                         Point const& anchor);

    // For r = Rx(rx)·Ry(ry)·Rz(rz): ry in [−π/2, π/2], rx and rz in [−π, π].
    static void calcRotationXYZFromRotationMatrix(TransformMatrix const& r, double& rx, double& ry,
                                                  double& rz);

    // The clip's transform, evaluated relative to its start on the track,
    // seen through the timeline's. The track plays no part and may be null.
    static TransformMatrix calcModelMatrix(std::shared_ptr<Timeline const> const& timeline,
                                           std::shared_ptr<Track const> const& track,
                                           std::shared_ptr<VisualMedia const> const& media,
                                           long long timeTicks);
    // The clip's transform seen through its track's and its mixer's.
    static TransformMatrix calcModelMatrix(std::shared_ptr<VisualMixer const> const& mixer,
                                           std::shared_ptr<AbstractVisualTrack const> const& track,
                                           std::shared_ptr<VisualMedia const> const& media,
                                           long long timeTicks);

    // Object point to window coordinates (x, y in the viewport, z the depth
    // in [0, 1]) and back.
    static Point project(Point const& p, TransformMatrix const& model, TransformMatrix const& projection,
                         Rect<int> const& viewport);
    static Point unProject(Point const& window, TransformMatrix const& model,
                           TransformMatrix const& projection, Rect<int> const& viewport);
};

} // namespace VtMediaLib
