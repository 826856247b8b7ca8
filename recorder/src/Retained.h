// Retains an engine object and answers it with its own type, for holders that keep what they make.
#pragma once

namespace KryCapture {

template <typename T> T* retained(T* object) {
    object->retain();
    return object;
}

} // namespace KryCapture
