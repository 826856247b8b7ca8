/*
 * Compiles the drawing attribute's members once, answering the header's extern declaration.
 */
#include "medialib/vector/VectorNodeAttribute.h"

namespace VtMediaLib {

template class Attribute<refcount_ptr<VectorNode const>>;

} // namespace VtMediaLib
