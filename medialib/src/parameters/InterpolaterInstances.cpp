// The interpolators of every blendable value type, with their document codes,
// compiled once here.
#include "datatypes/AudioPosition.h"
#include "datatypes/Color.h"
#include "datatypes/Point.h"
#include "datatypes/Rect.h"
#include "datatypes/TransformMatrix.h"
#include "parameters/InterpolaterCodes.h"

namespace VtMediaLib {

#define VT_EASED_INTERPOLATERS(T)                                                                   \
    template class Interpolater<T>;                                                                 \
    template class LinearInterpolater<T>;                                                           \
    template class LeftInterpolater<T>;                                                             \
    template class EaseInInterpolater<T>;                                                           \
    template class EaseOutInterpolater<T>;                                                          \
    template class EaseInOutSinusoidalInterpolater<T>;                                              \
    template class EaseInOutDoubleExponentialSigmoidInterpolater<T>;                                \
    template class LeadInInterpolater<T>;                                                           \
    template std::istream& operator>>(std::istream&, std::shared_ptr<Interpolater<T>>&);

VT_EASED_INTERPOLATERS(double)
VT_EASED_INTERPOLATERS(float)
VT_EASED_INTERPOLATERS(int)
VT_EASED_INTERPOLATERS(Point)
VT_EASED_INTERPOLATERS(Rect<float>)
VT_EASED_INTERPOLATERS(Color)
VT_EASED_INTERPOLATERS(AudioPosition)

#undef VT_EASED_INTERPOLATERS

// Matrices blend only linearly.
template class LinearInterpolater<TransformMatrix>;
template class LeftInterpolater<TransformMatrix>;

} // namespace VtMediaLib
