/*
 * Gives a modifier description value semantics over functions it holds by pointer, by cloning both
 * whenever one is built, copied or assigned.
 */
#include "actionlib/TransitionDescription.h"

namespace ZuMediaLib {

// Taking references means a caller has to supply both functions, which the accessors rely on when
// they dereference the pointers.
TransitionDescription::ModifierDescription::ModifierDescription(std::string parameterName,
                                                                VtMediaLib::EdgeModFunc const& left,
                                                                VtMediaLib::EdgeModFunc const& right)
    : m_parameterName(std::move(parameterName)), m_left(left.clone()), m_right(right.clone()) {}

TransitionDescription::ModifierDescription::ModifierDescription(ModifierDescription const& other)
    : m_parameterName(other.m_parameterName), m_left(other.m_left->clone()), m_right(other.m_right->clone()) {
}

TransitionDescription::ModifierDescription&
TransitionDescription::ModifierDescription::operator=(ModifierDescription const& other) {
    if (this != &other) {
        m_parameterName = other.m_parameterName;
        // The clone is made before reset deletes the function held so far.
        m_left.reset(other.m_left->clone());
        m_right.reset(other.m_right->clone());
    }
    return *this;
}

TransitionDescription::ModifierDescription::~ModifierDescription() = default;

} // namespace ZuMediaLib
