// Blends with the given factors for one scope; at its end the previous factors are back and
// blending is off again if it was off. Context current; one scope on one thread.
#pragma once

#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

class ScopedBlendFunction {
public:
    ScopedBlendFunction(GLenum source, GLenum destination) : m_wasEnabled(glIsEnabled(GL_BLEND)) {
        glGetIntegerv(GL_BLEND_SRC, &m_source);
        glGetIntegerv(GL_BLEND_DST, &m_destination);
        if (!m_wasEnabled)
            glEnable(GL_BLEND);
        glBlendFunc(source, destination);
    }
    ~ScopedBlendFunction() {
        glBlendFunc(static_cast<GLenum>(m_source), static_cast<GLenum>(m_destination));
        if (!m_wasEnabled)
            glDisable(GL_BLEND);
    }
    ScopedBlendFunction(ScopedBlendFunction const&) = delete;
    ScopedBlendFunction& operator=(ScopedBlendFunction const&) = delete;

private:
    bool m_wasEnabled;
    // What the renderer sets everywhere, kept when the query writes nothing.
    GLint m_source = GL_ONE;
    GLint m_destination = GL_ONE_MINUS_SRC_ALPHA;
};

} // namespace VtRenderLib
