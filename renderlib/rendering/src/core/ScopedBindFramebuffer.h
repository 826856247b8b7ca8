// Binds a framebuffer for one scope and rebinds the previous one at its end; binding the one
// already bound changes nothing at either end. Context current; one scope on one thread.
#pragma once

#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

class ScopedBindFramebuffer {
public:
    explicit ScopedBindFramebuffer(GLuint framebuffer) {
        GLint current = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &current);
        if (static_cast<GLuint>(current) != framebuffer) {
            m_previous = current;
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        }
    }
    ~ScopedBindFramebuffer() {
        if (m_previous >= 0)
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(m_previous));
    }
    ScopedBindFramebuffer(ScopedBindFramebuffer const&) = delete;
    ScopedBindFramebuffer& operator=(ScopedBindFramebuffer const&) = delete;

private:
    GLint m_previous = -1;
};

} // namespace VtRenderLib
