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

// Makes a rectangle texture the read framebuffer for one scope, for blits out of it, and rebinds the
// previous read framebuffer at its end. Context current; one scope on one thread.
class ScopedReadTexture {
public:
    explicit ScopedReadTexture(GLuint texture) {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_previous);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_RECTANGLE_ARB, texture,
                               0);
        m_complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~ScopedReadTexture() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_previous));
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    ScopedReadTexture(ScopedReadTexture const&) = delete;
    ScopedReadTexture& operator=(ScopedReadTexture const&) = delete;

    // False when the texture cannot be read from: nothing may be blitted then.
    bool complete() const { return m_complete; }

private:
    GLint m_previous = 0;
    GLuint m_framebuffer = 0;
    bool m_complete = false;
};

} // namespace VtRenderLib
