/*
 * Keeps the side effects of several passes in the order they were added, leaving out those that
 * change nothing.
 */
#include "rendering/effects/VisualEffectCursorSideEffects.h"

namespace VtRenderLib {

VisualEffectCursorSideEffects&
VisualEffectCursorSideEffects::operator=(VisualEffectCursorSideEffects const& other) {
    if (this != &other)
        m_sideEffects = other.m_sideEffects;
    return *this;
}

void VisualEffectCursorSideEffects::addSideEffect(VisualEffectCursorSideEffect const& sideEffect) {
    // Skipped entries take no place, so an index counts stored effects, not passes.
    if (sideEffect.hasEfffect())
        m_sideEffects.push_back(sideEffect);
}

VisualEffectCursorSideEffect VisualEffectCursorSideEffects::sideEffectAtIndex(unsigned long index) const {
    // Past the end the caller gets a default value, which has no effect and scale 1.
    if (index >= m_sideEffects.size())
        return VisualEffectCursorSideEffect();
    return m_sideEffects[index];
}

bool VisualEffectCursorSideEffects::operator==(VisualEffectCursorSideEffects const& other) const {
    if (this == &other)
        return true;
    if (m_sideEffects.size() != other.m_sideEffects.size())
        return false;
    // Order matters: the same effects added in a different sequence compare unequal.
    for (size_t i = 0; i < m_sideEffects.size(); ++i) {
        if (m_sideEffects[i] != other.m_sideEffects[i])
            return false;
    }
    return true;
}

} // namespace VtRenderLib
