#include "medialib/parameters/ParametricHolder.h"

#include "medialib/parameters/Parametric.h"

namespace VtMediaLib {

ParametricHolder::ParametricHolder()
    : m_holder(std::make_unique<ParametricHolderImpl<std::shared_ptr<Parametric const>>>(nullptr)) {}

ParametricHolder::ParametricHolder(ParametricHolder const& other) : m_holder(other.m_holder->clone()) {}

ParametricHolder& ParametricHolder::operator=(ParametricHolder const& other) {
    if (this != &other)
        m_holder.reset(other.m_holder->clone());
    return *this;
}

ParametricHolder::~ParametricHolder() = default;

} // namespace VtMediaLib
