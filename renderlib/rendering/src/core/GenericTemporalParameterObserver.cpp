/*
 * Joins two signs of change: a flag raised by the parameter's notifications, and a comparison of
 * its values at two times. Once raised, the flag decides every answer until resetState lowers it
 * and sets the time that later comparisons start from.
 */
#include "rendering/core/GenericTemporalParameterObserver.h"

namespace VtRenderLib {

GenericTemporalParameterObserver<double>::GenericTemporalParameterObserver(
    std::shared_ptr<VtMediaLib::Parameter<double> const> parameter)
    : m_parameter(std::move(parameter)) {
    if (m_parameter)
        m_parameter->attach(this);
}

GenericTemporalParameterObserver<double>::~GenericTemporalParameterObserver() {
    // The parameter was given a plain pointer to this object, so it must be detached before the
    // object goes.
    if (m_parameter)
        m_parameter->detach(this);
}

bool GenericTemporalParameterObserver<double>::parameterValueHasChanged(VtMediaLib::RationalTime t) const {
    if (m_changed.load())
        return true;
    if (t == m_stateTime)
        return false;
    return !(m_parameter->valueAtTime(t) == m_parameter->valueAtTime(m_stateTime));
}

void GenericTemporalParameterObserver<double>::resetState(VtMediaLib::RationalTime t) {
    m_changed = false;
    m_stateTime = t;
}

void GenericTemporalParameterObserver<double>::observerUpdate() {
    m_changed = true;
}

} // namespace VtRenderLib
