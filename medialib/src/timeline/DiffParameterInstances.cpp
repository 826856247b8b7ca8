// The edit layers of the recorded streams, compiled once for the library.
#include "medialib/timeline/DiffParameter.h"

namespace VtMediaLib {

template class DiffParameter<int>;
template class DiffParameter<double>;
template class DiffParameter<std::string>;
template class DiffParameter<Point>;
template class DiffParameter<Rect<float>>;
template class DiffParameter<std::list<Rect<float>>>;

} // namespace VtMediaLib
