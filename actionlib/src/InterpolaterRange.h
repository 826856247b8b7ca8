// The interpolator keyframe a parameter range puts on its parameter's interpolator parameter when
// its description names an interpolator. Held by the range through a shared pointer.
#pragma once

#include "medialib/parameters/Interpolater.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"

#include <memory>

namespace ZuMediaLib {

class InterpolaterRange {
public:
    using InterpolaterPtr = std::shared_ptr<VtMediaLib::Interpolater<double>>;
    using InterpolaterParameter = VtMediaLib::Parameter<InterpolaterPtr>;
    using InterpolaterKeyFrame = VtMediaLib::KeyFrame<InterpolaterPtr>;

    InterpolaterRange(std::shared_ptr<InterpolaterParameter const> parameter,
                      std::shared_ptr<InterpolaterKeyFrame const> keyframe)
        : m_parameter(std::move(parameter)), m_keyframe(std::move(keyframe)) {}

    std::shared_ptr<InterpolaterParameter const> const& parameter() const { return m_parameter; }
    std::shared_ptr<InterpolaterKeyFrame const> const& keyframe() const { return m_keyframe; }

private:
    std::shared_ptr<InterpolaterParameter const> m_parameter;
    std::shared_ptr<InterpolaterKeyFrame const> m_keyframe;
};

} // namespace ZuMediaLib
