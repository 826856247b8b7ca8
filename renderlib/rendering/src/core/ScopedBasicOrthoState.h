// For one scope, one unit is one pixel of a width x height framebuffer with the origin at the
// lower left: viewport, orthographic projection and identity model-view. At the end both matrices
// are popped (the model-view matrix stays selected) and the viewport is restored. Given pixels per
// unit, a width x height area of units covers that many times the pixels (the points of a view on a
// scaled screen over the screen's pixels).
#pragma once

#include "rendering/gl/OpenGL.h"

#include <array>
#include <cmath>

namespace VtRenderLib {

class ScopedBasicOrthoState {
public:
    ScopedBasicOrthoState(int width, int height) : ScopedBasicOrthoState(width, height, 1.0) {}
    ScopedBasicOrthoState(int width, int height, double pixelsPerUnit) {
        glGetIntegerv(GL_VIEWPORT, m_viewport.data());
        // Whole pixels, the units stretched to fill them exactly.
        auto const pixelWidth = static_cast<GLsizei>(std::lround(width * pixelsPerUnit));
        auto const pixelHeight = static_cast<GLsizei>(std::lround(height * pixelsPerUnit));
        glViewport(0, 0, pixelWidth, pixelHeight);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0.0, pixelWidth / pixelsPerUnit, 0.0, pixelHeight / pixelsPerUnit, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~ScopedBasicOrthoState() {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    }
    ScopedBasicOrthoState(ScopedBasicOrthoState const&) = delete;
    ScopedBasicOrthoState& operator=(ScopedBasicOrthoState const&) = delete;

private:
    std::array<GLint, 4> m_viewport{};
};

} // namespace VtRenderLib
