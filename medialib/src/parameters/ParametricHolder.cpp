/*
 * Copies a holder by cloning its type-erased inside, while the owner pointed to stays shared; an
 * empty holder copies as empty.
 */
#include "medialib/parameters/ParametricHolder.h"

#include "medialib/parameters/Parametric.h"

namespace VtMediaLib {

ParametricHolder::ParametricHolder() = default;

ParametricHolder::ParametricHolder(ParametricHolder const& other)
    : m_holder(other.m_holder ? other.m_holder->clone() : nullptr) {}

ParametricHolder& ParametricHolder::operator=(ParametricHolder const& other) {
    // Self-assignment needs no clone; otherwise the clone is finished before reset() drops the old
    // inside.
    if (this != &other)
        m_holder.reset(other.m_holder ? other.m_holder->clone() : nullptr);
    return *this;
}

ParametricHolder::~ParametricHolder() = default;

} // namespace VtMediaLib
