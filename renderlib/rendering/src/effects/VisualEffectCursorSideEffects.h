// The side effects of a clip's shader passes, in pass order, for the cursor renderer; only side
// effects that carry something are kept. A plain value of the rendering thread.
#pragma once

#include "rendering/effects/VisualEffectCursorSideEffect.h"

#include <vector>

namespace VtRenderLib {

class VisualEffectCursorSideEffects {
public:
    VisualEffectCursorSideEffects() = default;
    VisualEffectCursorSideEffects(VisualEffectCursorSideEffects const&) = default;
    VisualEffectCursorSideEffects& operator=(VisualEffectCursorSideEffects const& other);

    void clearEffects() { m_sideEffects.clear(); }
    unsigned int sideEffectCount() const { return static_cast<unsigned int>(m_sideEffects.size()); }
    // Appends a copy when it carries something.
    void addSideEffect(VisualEffectCursorSideEffect const& sideEffect);
    // A default side effect for an index at or past the end.
    VisualEffectCursorSideEffect sideEffectAtIndex(unsigned long index) const;

    bool operator==(VisualEffectCursorSideEffects const& other) const;
    bool operator!=(VisualEffectCursorSideEffects const& other) const { return !(*this == other); }

private:
    std::vector<VisualEffectCursorSideEffect> m_sideEffects;
};

} // namespace VtRenderLib
