// The parameter family for every value type the model animates, compiled once
// here so that users of the headers link against these instances.
#include "datatypes/AudioPosition.h"
#include "datatypes/CaptionData.h"
#include "datatypes/Color.h"
#include "datatypes/Point.h"
#include "datatypes/Rect.h"
#include "datatypes/TransformMatrix.h"
#include "parameters/InterpolatingParam.h"
#include "parameters/LeftParameter.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

// Interpolating parameters.
template class InterpolatingParam<double>;
template class InterpolatingParam<float>;
template class InterpolatingParam<int>;
template class InterpolatingParam<Point>;
template class InterpolatingParam<TransformMatrix>;
template class InterpolatingParam<AudioPosition>;
template class InterpolatingParam<Rect<float>>;

// Step parameters, including the interpolator parameters.
template class LeftParameter<double>;
template class LeftParameter<int>;
template class LeftParameter<std::string>;
template class LeftParameter<Point>;
template class LeftParameter<Color>;
template class LeftParameter<Rect<float>>;
template class LeftParameter<std::list<Rect<float>>>;
template class LeftParameter<CaptionData>;
template class LeftParameter<std::shared_ptr<IMFile>>;
template class LeftParameter<std::shared_ptr<Interpolater<double>>>;
template class LeftParameter<std::shared_ptr<Interpolater<float>>>;
template class LeftParameter<std::shared_ptr<Interpolater<int>>>;
template class LeftParameter<std::shared_ptr<Interpolater<Point>>>;
template class LeftParameter<std::shared_ptr<Interpolater<Rect<float>>>>;
template class LeftParameter<std::shared_ptr<Interpolater<TransformMatrix>>>;
template class LeftParameter<std::shared_ptr<Interpolater<AudioPosition>>>;

// Keyframes of the types above that no parameter class of this file names directly.
template class KeyFrame<float>;
template class KeyFrame<TransformMatrix>;
template class KeyFrame<AudioPosition>;

} // namespace VtMediaLib
