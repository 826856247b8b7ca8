// What the framebuffer objects share: the retain on the context (and its pixel format) that their
// GL objects belong to, and the making and deleting of those objects. The caller holds the
// context's lock with it current, as for the framebuffers themselves.
#pragma once

#include "rendering/gl/OpenGL.h"
#include "rendering/gl/QTRenderDestination.h"

namespace VtRenderLib {

class FramebufferHolder : public QTRenderDestination {
public:
    CGLContextObj cglContextObj() const override { return m_context; }
    CGLPixelFormatObj cglPixelFormatObj() const override { return m_pixelFormat; }

protected:
    FramebufferHolder() = default;
    ~FramebufferHolder() override = default;

    // Retains the new pair before it lets go of the old one, so holding the same pair again is safe.
    void hold(CGLContextObj context, CGLPixelFormatObj pixelFormat);
    void release();

    // Filtered linearly and clamped at the edges, with uninitialised RGBA storage of that size; for
    // the rectangle texture that is bound.
    static void allocateBoundRectangleTexture(unsigned width, unsigned height);
    static void createFramebuffer(GLuint& fbo);
    // Deletes it when it is a framebuffer of the current context; the name becomes 0 either way.
    static void deleteFramebuffer(GLuint& fbo);

    CGLContextObj m_context = nullptr;
    CGLPixelFormatObj m_pixelFormat = nullptr;
};

} // namespace VtRenderLib
