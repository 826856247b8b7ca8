// For one scope, one unit is one pixel of a width x height framebuffer with the origin at the
// lower left: viewport, orthographic projection and identity model-view. At the end both matrices
// are popped (the model-view matrix stays selected) and the viewport is restored.
#pragma once

#include "rendering/gl/OpenGL.h"

#include <array>

namespace VtRenderLib {

class ScopedBasicOrthoState {
public:
    ScopedBasicOrthoState(int width, int height) {
        glGetIntegerv(GL_VIEWPORT, m_viewport.data());
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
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
