// A model object reached through a weak pointer (a linked clip, a clip's track, the edit rate) is gone.
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

template <typename T> class DanglingWeakPtrException : public VtMediaLibException {
public:
    explicit DanglingWeakPtrException(std::weak_ptr<T> pointer)
        : VtMediaLibException(std::string()), m_pointer(std::move(pointer)) {}

    std::weak_ptr<T> const& weakPtr() const { return m_pointer; }

private:
    std::weak_ptr<T> m_pointer;
};

} // namespace VtMediaLib
