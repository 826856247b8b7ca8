/*
 * Pairs a shared parameter with a function of its own: copies share the parameter but clone the
 * function. No move operations are declared, so a move copies too and does not empty the function
 * pointer, which func() and the copies dereference unchecked.
 */
#include "medialib/edgemods/EdgeModification.h"

#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"

namespace VtMediaLib {

EdgeModification::EdgeModification() : m_func(std::make_unique<FadeInFunc>()) {}

EdgeModification::EdgeModification(std::shared_ptr<Parameter<double> const> parameter,
                                   EdgeModFunc const& func)
    : m_parameter(std::move(parameter)), m_func(func.clone()) {}

EdgeModification::EdgeModification(EdgeModification const& other)
    : m_parameter(other.m_parameter), m_func(other.m_func->clone()) {}

EdgeModification& EdgeModification::operator=(EdgeModification const& other) {
    // Clone before letting go of ours, so assigning to itself is harmless.
    std::unique_ptr<EdgeModFunc> func(other.m_func->clone());
    m_parameter = other.m_parameter;
    m_func = std::move(func);
    return *this;
}

EdgeModification::~EdgeModification() = default;

// Reads the parameter's value itself, whereas EdgeModUtil passes its running value straight to
// func().
double EdgeModification::execute(SafeRational progress, RationalTime time) const {
    if (!m_parameter)
        throw VtMediaLibException("edge modification has no parameter");
    double const value = m_parameter->valueAtTime(time);
    return m_func->execute(progress, value);
}

} // namespace VtMediaLib
