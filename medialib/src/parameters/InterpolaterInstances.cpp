// The interpolators of every blendable value type, with their document codes,
// compiled once here.
#include "medialib/parameters/InterpolaterCodes.h"
#include "medialib/parameters/ParameterInstances.h"

namespace VtMediaLib {

#define VT_DEFINE
VT_FOR_BLENDABLE_TYPES(VT_LINEAR_INTERPOLATER, VT_DEFINE)
template class LinearInterpolater<Color>;

// The eased kinds, the lead-in kind and the code reader; matrices blend only
// linearly in the model, but a document may still name another code for them.
#define VT_EASED_INTERPOLATERS(EXTERN, T)                                                                    \
    template class EaseInInterpolater<T>;                                                                    \
    template class EaseOutInterpolater<T>;                                                                   \
    template class EaseInOutSinusoidalInterpolater<T>;                                                       \
    template class EaseInOutDoubleExponentialSigmoidInterpolater<T>;                                         \
    template class LeadInInterpolater<T>;                                                                    \
    template std::shared_ptr<Interpolater<T>> Interpolater<T>::stringToInterpolater(std::string const&);     \
    template std::shared_ptr<Interpolater<T>> Interpolater<T>::fromDocumentWord(std::string const&);         \
    template std::istream& operator>>(std::istream&, std::shared_ptr<Interpolater<T>>&);

VT_FOR_BLENDABLE_TYPES(VT_EASED_INTERPOLATERS, VT_DEFINE)
VT_EASED_INTERPOLATERS(VT_DEFINE, Color)

} // namespace VtMediaLib
