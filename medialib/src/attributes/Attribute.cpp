#include "medialib/attributes/Attribute.h"

namespace VtMediaLib {

// The plain value types are made once here; the composite ones where they are used.
template class Attribute<std::string>;
template class Attribute<bool>;
template class Attribute<int>;
template class Attribute<unsigned int>;
template class Attribute<long long>;
template class Attribute<float>;
template class Attribute<double>;

} // namespace VtMediaLib
