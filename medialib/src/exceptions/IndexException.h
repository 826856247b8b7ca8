// An index out of range (a mixer's track, a clip's effect, a statistics track).
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"

namespace VtMediaLib {

class IndexException : public VtMediaLibException {
public:
    // Message "Invalid index:" immediately followed by the index.
    explicit IndexException(int index);

    int index() const { return m_index; }

private:
    int m_index;
};

} // namespace VtMediaLib
