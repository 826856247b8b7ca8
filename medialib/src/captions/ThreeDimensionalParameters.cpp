/*
 * Computes view and projection matrices for a camera whose settings are six animated parameters.
 * At a given tick the eye, look-at and up vectors are sampled to build the view matrix, and the
 * eye's distance from the look-at point, the viewport size and the clip distances give the
 * projection. The accessors share the parameter objects themselves, so a keyframe changed through
 * them shows in the next matrix computed; no matrix is cached. Right-handed and left-handed
 * variants exist for both matrices and belong together in pairs.
 */
#include "medialib/captions/ThreeDimensionalParameters.h"

#include "medialib/datatypes/Point.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"

#include <cmath>

namespace VtMediaLib {

namespace {

// Components 0, 1 and 2 are x, y and z, the order in which pointAt reads them back. The vector
// must have been made with three components.
void setPoint(VectorParam& vector, double x, double y, double z) {
    vector.at(0)->addKeyFrame(RationalTime(0), x, RationalTime(0));
    vector.at(1)->addKeyFrame(RationalTime(0), y, RationalTime(0));
    vector.at(2)->addKeyFrame(RationalTime(0), z, RationalTime(0));
}

// The tick is turned into a time once, so that all three components are sampled at the same
// moment.
Point pointAt(VectorParam const& vector, long long tick) {
    RationalTime const t{SafeRational(tick)};
    return Point(vector.at(0)->valueAtTime(t), vector.at(1)->valueAtTime(t), vector.at(2)->valueAtTime(t));
}

// The eye's default distance from the canvas; the far clip plane lies twice as far.
constexpr double kDefaultDistance = 3000.0;

// Turns the default eye (0, 0, 3000) into (0, 0, -3000); x and y keep their values.
Point mirroredZ(Point const& p) {
    return Point(p.x(), p.y(), -p.z());
}

// The new pointer owns a clone rather than sharing the parameter, so keyframes edited in one
// camera do not show in the other. The source pointer is dereferenced and must not be null.
template <class T> std::shared_ptr<T> copyOf(std::shared_ptr<T> const& parameter) {
    return std::shared_ptr<T>(parameter->clone());
}

// The angle is in radians, the aspect is width over height, and the members stand in the order in
// which the perspective functions take them.
struct Frustum {
    double fovY;
    double aspect;
    double nearClip;
    double farClip;
};

} // namespace

ThreeDimensionalParameters::ThreeDimensionalParameters(std::weak_ptr<ThreadSafe const> projectMutex)
    : m_eyePosition(std::make_shared<VectorParam>(projectMutex, 3, "eyePosition", nullptr)),
      m_eyeLookAtPosition(std::make_shared<VectorParam>(projectMutex, 3, "eyeLookAtPosition", nullptr)),
      m_eyeUpVector(std::make_shared<VectorParam>(projectMutex, 3, "eyeUpVector", nullptr)),
      m_fov(std::make_shared<InterpolatingParam<float>>(projectMutex, "fov", nullptr)),
      m_nearClipDistance(
          std::make_shared<InterpolatingParam<float>>(projectMutex, "nearClipDistance", nullptr)),
      m_farClipDistance(
          std::make_shared<InterpolatingParam<float>>(projectMutex, "farClipDistance", nullptr)) {
    // The eye starts on the positive z axis and looks at the origin, along negative z, with y
    // pointing up.
    setPoint(*m_eyePosition, 0, 0, kDefaultDistance);
    setPoint(*m_eyeLookAtPosition, 0, 0, 0);
    setPoint(*m_eyeUpVector, 0, 1, 0);
    m_fov->addKeyFrame(RationalTime(0), 0.0f, RationalTime(0));
    m_nearClipDistance->addKeyFrame(RationalTime(0), 1.5f, RationalTime(0));
    // 2 * 3000 = 6000, so the look-at point starts halfway between the eye and the far plane.
    m_farClipDistance->addKeyFrame(RationalTime(0), static_cast<float>(2 * kDefaultDistance),
                                   RationalTime(0));
}

ThreeDimensionalParameters::ThreeDimensionalParameters(ThreeDimensionalParameters const& other)
    : m_eyePosition(copyOf(other.m_eyePosition)), m_eyeLookAtPosition(copyOf(other.m_eyeLookAtPosition)),
      m_eyeUpVector(copyOf(other.m_eyeUpVector)), m_fov(copyOf(other.m_fov)),
      m_nearClipDistance(copyOf(other.m_nearClipDistance)),
      m_farClipDistance(copyOf(other.m_farClipDistance)) {}

ThreeDimensionalParameters::~ThreeDimensionalParameters() = default;

// A non-const camera gives out parameters that can be edited, a const one read-only pointers; this
// holds for all six pairs of accessors.
std::shared_ptr<VectorParam> ThreeDimensionalParameters::eyePosition() {
    return m_eyePosition;
}
std::shared_ptr<VectorParam const> ThreeDimensionalParameters::eyePosition() const {
    return m_eyePosition;
}
std::shared_ptr<VectorParam> ThreeDimensionalParameters::eyeLookAtPosition() {
    return m_eyeLookAtPosition;
}
std::shared_ptr<VectorParam const> ThreeDimensionalParameters::eyeLookAtPosition() const {
    return m_eyeLookAtPosition;
}
std::shared_ptr<VectorParam> ThreeDimensionalParameters::eyeUpVector() {
    return m_eyeUpVector;
}
std::shared_ptr<VectorParam const> ThreeDimensionalParameters::eyeUpVector() const {
    return m_eyeUpVector;
}
std::shared_ptr<InterpolatingParam<float>> ThreeDimensionalParameters::fov() {
    return m_fov;
}
std::shared_ptr<InterpolatingParam<float> const> ThreeDimensionalParameters::fov() const {
    return m_fov;
}
std::shared_ptr<InterpolatingParam<float>> ThreeDimensionalParameters::nearClipDistance() {
    return m_nearClipDistance;
}
std::shared_ptr<InterpolatingParam<float> const> ThreeDimensionalParameters::nearClipDistance() const {
    return m_nearClipDistance;
}
std::shared_ptr<InterpolatingParam<float>> ThreeDimensionalParameters::farClipDistance() {
    return m_farClipDistance;
}
std::shared_ptr<InterpolatingParam<float> const> ThreeDimensionalParameters::farClipDistance() const {
    return m_farClipDistance;
}

// The view matrix must take the eye itself to the origin, wherever the eye stands: pick rays
// start there. The plain look-at matrix translates by the negated eye without turning it into
// the camera's axes, which is only right while the eye looks straight down the z axis; each
// translation term is therefore the negated eye measured along that row's axis.
TransformMatrix ThreeDimensionalParameters::cameraTransformAtTime(long long tick) const {
    Point const up = pointAt(*m_eyeUpVector, tick);
    Point const target = pointAt(*m_eyeLookAtPosition, tick);
    Point const eye = pointAt(*m_eyePosition, tick);
    TransformMatrix view = TransformMatrix::cameraLookAt(eye, target, up);
    // Only the last column of the first three rows is replaced; the axes themselves stay. With the
    // eye at (0, 0, 3000), a row whose axis is (0, 0, 1) gets -3000.
    for (unsigned row = 0; row < 3; ++row)
        view.at(row, 3) = -(view.row(row) * eye);
    return view;
}

// The same camera for a left-handed system: the scene's z axis runs the other way.
TransformMatrix ThreeDimensionalParameters::cameraTransformAtTimeLH(long long tick) const {
    // The up vector is mirrored along with the two points; otherwise a camera with a tilted up
    // vector would roll differently in the left-handed view.
    Point const up = mirroredZ(pointAt(*m_eyeUpVector, tick));
    Point const target = mirroredZ(pointAt(*m_eyeLookAtPosition, tick));
    Point const eye = mirroredZ(pointAt(*m_eyePosition, tick));
    return TransformMatrix::cameraLookAtLH(eye, target, up);
}

// With the default keyframes this is 3000; it is 0 when eye and look-at point coincide.
double ThreeDimensionalParameters::distanceBetweenEyeAndLookAt(long long tick) const {
    Point const d = pointAt(*m_eyeLookAtPosition, tick) - pointAt(*m_eyePosition, tick);
    return std::sqrt(d.x() * d.x() + d.y() * d.y() + d.z() * d.z());
}

namespace {

// Both projection variants take their numbers from here, so they cannot drift apart. The
// viewport's height must not be 0, because the aspect divides by it.
Frustum frustumOf(ThreeDimensionalParameters const& camera, long long tick, Rect<int> const& viewport) {
    RationalTime const t{SafeRational(tick)};
    double const distance = camera.distanceBetweenEyeAndLookAt(tick);
    // Half the height over the distance is the tangent of half the angle. For 1920 x 1080 at
    // distance 3000, atan(540 / 3000) is about 0.178, so the angle is about 0.356 radians (20.4
    // degrees) and the aspect 1.78. atan2 also accepts distance 0 and then gives an angle of pi.
    // The casts keep the aspect from being an integer division, which would yield 1.
    return Frustum{2.0 * std::atan2(viewport.height() / 2.0, distance),
                   static_cast<double>(viewport.width()) / static_cast<double>(viewport.height()),
                   camera.nearClipDistance()->valueAtTime(t), camera.farClipDistance()->valueAtTime(t)};
}

} // namespace

TransformMatrix ThreeDimensionalParameters::projectionTransformAtTime(long long tick,
                                                                      Rect<int> const& viewport) const {
    Frustum const f = frustumOf(*this, tick, viewport);
    return TransformMatrix::perspectiveProjection(f.fovY, f.aspect, f.nearClip, f.farClip);
}

// Goes with cameraTransformAtTimeLH, whose mirrored z axis needs the left-handed projection.
TransformMatrix ThreeDimensionalParameters::projectionTransformAtTimeLH(long long tick,
                                                                        Rect<int> const& viewport) const {
    Frustum const f = frustumOf(*this, tick, viewport);
    return TransformMatrix::perspectiveProjectionLH(f.fovY, f.aspect, f.nearClip, f.farClip);
}

} // namespace VtMediaLib
