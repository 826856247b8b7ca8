/*
 * Counts holders up from zero; retain returns the object for chained calls.
 */
#include "renderlib/moviewriter/Object.h"

namespace VtRenderLib {

Object* Object::retain() {
    ++m_retainCount;
    return this;
}

void Object::release() {
    if (--m_retainCount <= 0)
        delete this;
}

} // namespace VtRenderLib
