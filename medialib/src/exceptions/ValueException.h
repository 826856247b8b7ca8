// An operation refused because of a value (an index, an offset, a range, a clip, ...), which it carries.
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"

#include <string>

namespace VtMediaLib {

template <typename T> class ValueException : public VtMediaLibException {
public:
    ValueException(std::string const& message, const T& value)
        : VtMediaLibException(message), m_value(value) {}

    T getValue() const { return m_value; }

private:
    T m_value;
};

} // namespace VtMediaLib
