// Two values of one type, returned where an answer names two things (the two
// clips of a track at a tick). A plain value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/VtObject.h"

namespace VtMediaLib {

template <typename T> class Pair : public VtObject {
public:
    Pair() = default;
    Pair(const T& firstValue, const T& secondValue) : first(firstValue), second(secondValue) {}

    T first{};
    T second{};
};

} // namespace VtMediaLib
