/*
 * Answers from two sources: a flag that notifications raise, and a comparison of parameter values
 * between the stored time and the asked one. Both count from the last resetState, which lowers the
 * flag and stores the new time. Until the first reset, the flag is down and the stored time is 0.
 */
#include "rendering/callouts/VectorNodeTemporalParameterObserver.h"

#include "medialib/parameters/ParameterInterface.h"
#include "medialib/vector/RecursiveVectorNodeSubject.h"
#include "medialib/vector/VectorNode.h"

namespace VtRenderLib {

using VtMediaLib::RationalTime;

// The subject is built from m_root because the argument has been moved from, so m_root must stay
// declared before m_subject.
VectorNodeTemporalParameterObserver::VectorNodeTemporalParameterObserver(
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> root,
    std::shared_ptr<VtMediaLib::Parametric const> owner)
    : m_root(std::move(root)), m_owner(std::move(owner)),
      m_subject(VtMediaLib::RecursiveVectorNodeSubject::create(m_root)), m_stateTime(0) {
    m_subject->attach(this);
}

VectorNodeTemporalParameterObserver::~VectorNodeTemporalParameterObserver() {
    // The subject was given a raw pointer to this object, so the link is cut before any member
    // goes.
    m_subject->detach(this);
}

bool VectorNodeTemporalParameterObserver::parameterValueHasChanged(RationalTime t) const {
    // A raised flag spares the walk over the tree.
    if (m_changed.load())
        return true;
    // Only the two end times are compared: a value that changed in between and came back counts as
    // unchanged.
    return areAnyVectorNodeParameterValuesDifferentBetweenTimes(m_root, m_stateTime, t);
}

void VectorNodeTemporalParameterObserver::resetState(RationalTime t) {
    m_changed.store(false);
    m_stateTime = t;
}

void VectorNodeTemporalParameterObserver::observerUpdate() {
    m_changed.store(true);
}

bool VectorNodeTemporalParameterObserver::areAnyVectorNodeParameterValuesDifferentBetweenTimes(
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& node, RationalTime a, RationalTime b) {
    for (auto const& parameter : node->parameters()) {
        if (parameter->valuesDifferAtTimes(a, b))
            return true;
    }
    for (auto const& child : node->children()) {
        if (areAnyVectorNodeParameterValuesDifferentBetweenTimes(child, a, b))
            return true;
    }
    return false;
}

} // namespace VtRenderLib
