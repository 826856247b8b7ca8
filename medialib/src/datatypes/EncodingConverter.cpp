#include "medialib/datatypes/EncodingConverter.h"

#include "medialib/datatypes/MacEncodingConverter.h"

#include <new>

namespace VtMediaLib {

EncodingConverter* EncodingConverter::instance() {
    // Built in static storage and never destroyed, so that text can still be
    // escaped from other objects' static destructors.
    alignas(MacEncodingConverter) static unsigned char storage[sizeof(MacEncodingConverter)];
    static EncodingConverter* const converter = ::new (static_cast<void*>(storage)) MacEncodingConverter();
    return converter;
}

} // namespace VtMediaLib
