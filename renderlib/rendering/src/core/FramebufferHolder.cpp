/*
 * Holds and lets go of the context pair, and makes or deletes the GL objects that depend on it.
 * Deleting needs that context current, so subclasses delete their objects before they call release
 * or hold another context.
 */
#include "rendering/core/FramebufferHolder.h"

namespace VtRenderLib {

void FramebufferHolder::hold(CGLContextObj context, CGLPixelFormatObj pixelFormat) {
    cgl::retainContext(context);
    cgl::retainPixelFormat(pixelFormat);
    release();
    m_context = context;
    m_pixelFormat = pixelFormat;
}

void FramebufferHolder::release() {
    cgl::releaseContext(m_context);
    cgl::releasePixelFormat(m_pixelFormat);
    // Cleared so that a later release cannot give back the same retain twice.
    m_context = nullptr;
    m_pixelFormat = nullptr;
}

void FramebufferHolder::allocateBoundRectangleTexture(unsigned width, unsigned height) {
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
}

void FramebufferHolder::createFramebuffer(GLuint& fbo) {
    // An earlier framebuffer under this name is deleted first, so calling this again does not leak
    // it.
    deleteFramebuffer(fbo);
    glGenFramebuffersEXT(1, &fbo);
}

void FramebufferHolder::deleteFramebuffer(GLuint& fbo) {
    if (fbo == 0)
        return;
    if (glIsFramebufferEXT(fbo))
        glDeleteFramebuffersEXT(1, &fbo);
    fbo = 0;
}

} // namespace VtRenderLib
