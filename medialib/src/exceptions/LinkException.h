// Linked clips whose track ranges cannot be reconciled; carries the two ranges concerned.
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/exceptions/VtMediaLibException.h"

namespace VtMediaLib {

class LinkException : public VtMediaLibException {
public:
    LinkException(Range<long long> firstRange, Range<long long> secondRange)
        : VtMediaLibException(std::string()), m_firstRange(firstRange), m_secondRange(secondRange) {}

    Range<long long> const& firstRange() const { return m_firstRange; }
    Range<long long> const& secondRange() const { return m_secondRange; }

private:
    Range<long long> m_firstRange;
    Range<long long> m_secondRange;
};

} // namespace VtMediaLib
