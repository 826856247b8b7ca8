// What one shader pass did to the geometry of a screen recording's picture, so that the cursor,
// drawn afterwards on top, moves and scales with it: a rectangle scaled about its centre, or a
// shift of the picture's centre with a scale. A plain value; each thread uses its own copies.
#pragma once

#include "medialib/datatypes/Rect.h"

namespace VtRenderLib {

class VisualEffectCursorSideEffect {
public:
    VisualEffectCursorSideEffect() = default;
    VisualEffectCursorSideEffect(VisualEffectCursorSideEffect const&) = default;
    VisualEffectCursorSideEffect& operator=(VisualEffectCursorSideEffect const&) = default;

    void reset();
    // The flag stays clear.
    void setRectAndScale(VtMediaLib::Rect<float> const& rect, double scale);
    // Stores the values and sets the flag unless they change nothing (0, 0, 1).
    void setCenterOffsetAndScale(double dx, double dy, double scale);

    bool hasEfffect() const { return hasRect() || m_hasCenterOffset; }
    bool hasRect() const { return m_rect.width() != 0.0f || m_rect.height() != 0.0f; }
    bool hasCenterOffset() const { return m_hasCenterOffset; }

    VtMediaLib::Rect<float> const& rect() const { return m_rect; }
    double centerOffsetX() const { return m_centerOffsetX; }
    double centerOffsetY() const { return m_centerOffsetY; }
    double scale() const { return m_scale; }

    // Rectangle, offsets and scale; the flag is not compared and NaN never equals.
    bool operator==(VisualEffectCursorSideEffect const& other) const;
    bool operator!=(VisualEffectCursorSideEffect const& other) const { return !(*this == other); }

private:
    VtMediaLib::Rect<float> m_rect;
    double m_centerOffsetX = 0.0;
    double m_centerOffsetY = 0.0;
    double m_scale = 1.0;
    bool m_hasCenterOffset = false;
};

} // namespace VtRenderLib
