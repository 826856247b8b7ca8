/*
 * Stores one of two kinds of change, a scaled rectangle or a shifted centre; each setter starts
 * from the default state, so the two never mix.
 */
#include "rendering/effects/VisualEffectCursorSideEffect.h"

namespace VtRenderLib {

void VisualEffectCursorSideEffect::reset() {
    *this = VisualEffectCursorSideEffect();
}

void VisualEffectCursorSideEffect::setRectAndScale(VtMediaLib::Rect<float> const& rect, double scale) {
    // Clears an offset and flag left by an earlier setCenterOffsetAndScale.
    reset();
    m_rect = rect;
    m_scale = scale;
}

void VisualEffectCursorSideEffect::setCenterOffsetAndScale(double dx, double dy, double scale) {
    // Runs even for 0, 0, 1, so those values erase what was stored before.
    reset();
    // Written with != so that a NaN counts as a change.
    if (dx != 0.0 || dy != 0.0 || scale != 1.0) {
        m_centerOffsetX = dx;
        m_centerOffsetY = dy;
        m_scale = scale;
        m_hasCenterOffset = true;
    }
}

bool VisualEffectCursorSideEffect::operator==(VisualEffectCursorSideEffect const& other) const {
    // The same object is equal without any comparison of its values.
    if (this == &other)
        return true;
    return m_rect.x() == other.m_rect.x() && m_rect.y() == other.m_rect.y() &&
           m_rect.width() == other.m_rect.width() && m_rect.height() == other.m_rect.height() &&
           m_centerOffsetX == other.m_centerOffsetX && m_centerOffsetY == other.m_centerOffsetY &&
           m_scale == other.m_scale;
}

} // namespace VtRenderLib
