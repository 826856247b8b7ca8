/*
 * Gives subclasses without a description of their own an empty string.
 */
#include "medialib/datatypes/VtObject.h"

namespace VtMediaLib {

std::string VtObject::description() const {
    return std::string();
}

} // namespace VtMediaLib
