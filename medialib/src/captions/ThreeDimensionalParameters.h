// The camera of the timeline's 3-D view: eye position, look-at point, up vector, field of view and
// near and far clip distances, as animated parameters, and the view and projection transforms they
// give at a tick. Owned by the timeline; the transforms may be computed on any thread that holds
// the project's read lock (the parameters lock for their own reads).
#pragma once

#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <memory>

namespace VtMediaLib {

class VectorParam;
template <class T> class InterpolatingParam;

class ThreeDimensionalParameters {
public:
    // One keyframe at time 0 each: eye (0, 0, 3000), look-at (0, 0, 0), up (0, 1, 0), field of view
    // 0, near clip 1.5, far clip 6000 (twice the eye distance).
    explicit ThreeDimensionalParameters(std::weak_ptr<ThreadSafe const> projectMutex);
    // Copies of the six parameters with their keyframes.
    ThreeDimensionalParameters(ThreeDimensionalParameters const& other);
    ThreeDimensionalParameters& operator=(ThreeDimensionalParameters const&) = delete;
    ~ThreeDimensionalParameters();

    std::shared_ptr<VectorParam> eyePosition();
    std::shared_ptr<VectorParam const> eyePosition() const;
    std::shared_ptr<VectorParam> eyeLookAtPosition();
    std::shared_ptr<VectorParam const> eyeLookAtPosition() const;
    std::shared_ptr<VectorParam> eyeUpVector();
    std::shared_ptr<VectorParam const> eyeUpVector() const;
    std::shared_ptr<InterpolatingParam<float>> fov();
    std::shared_ptr<InterpolatingParam<float> const> fov() const;
    std::shared_ptr<InterpolatingParam<float>> nearClipDistance();
    std::shared_ptr<InterpolatingParam<float> const> nearClipDistance() const;
    std::shared_ptr<InterpolatingParam<float>> farClipDistance();
    std::shared_ptr<InterpolatingParam<float> const> farClipDistance() const;

    TransformMatrix cameraTransformAtTime(long long tick) const;
    TransformMatrix cameraTransformAtTimeLH(long long tick) const;
    double distanceBetweenEyeAndLookAt(long long tick) const;
    // The vertical angle shows the viewport's height at the look-at distance; only the viewport's
    // size is used, and the field-of-view parameter does not enter.
    TransformMatrix projectionTransformAtTime(long long tick, Rect<int> const& viewport) const;
    TransformMatrix projectionTransformAtTimeLH(long long tick, Rect<int> const& viewport) const;

private:
    std::shared_ptr<VectorParam> m_eyePosition;
    std::shared_ptr<VectorParam> m_eyeLookAtPosition;
    std::shared_ptr<VectorParam> m_eyeUpVector;
    std::shared_ptr<InterpolatingParam<float>> m_fov;
    std::shared_ptr<InterpolatingParam<float>> m_nearClipDistance;
    std::shared_ptr<InterpolatingParam<float>> m_farClipDistance;
};

} // namespace VtMediaLib
