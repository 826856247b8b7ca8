// Binds a texture on a texture unit for one scope; at the end the target is unbound and disabled
// (the unit stays active). Context current; one scope on one thread.
#pragma once

#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

class ScopedBindTexture {
public:
    ScopedBindTexture(GLenum target, GLuint texture, unsigned unit = 0) : m_target(target) {
        // The unit first: enabling is per unit, and the end disables on this one.
        glActiveTexture(GL_TEXTURE0 + unit);
        glEnable(m_target);
        glBindTexture(m_target, texture);
    }
    ~ScopedBindTexture() {
        glBindTexture(m_target, 0);
        glDisable(m_target);
    }
    ScopedBindTexture(ScopedBindTexture const&) = delete;
    ScopedBindTexture& operator=(ScopedBindTexture const&) = delete;

private:
    GLenum m_target;
};

} // namespace VtRenderLib
