// A window-less OpenGL context (a surfaceless EGL context here) that the export pipelines and the
// tests render into through framebuffer objects. Owns its context and pixel format; the context is
// used by one thread at a time under its lock (ScopedCglContextLockAndMakeCurrent).
#pragma once

#include "rendering/gl/QTRenderDestination.h"

#include <memory>

namespace VtRenderLib {

class EmptyOpenGLContext : public QTRenderDestination {
public:
    // Null when no pixel format or no context can be had (no driver, no display).
    static std::shared_ptr<EmptyOpenGLContext> create();
    // The same context deferred (cgl::createDeferredContext): no driver until make() or the first
    // SharedCGLData that needs it; for a run that may never draw.
    static std::shared_ptr<EmptyOpenGLContext> createDeferred();
    ~EmptyOpenGLContext() override;

    EmptyOpenGLContext(EmptyOpenGLContext const&) = delete;
    EmptyOpenGLContext& operator=(EmptyOpenGLContext const&) = delete;

    bool init();
    // Makes a deferred context's driver side; true when the context is made (at once for others).
    bool make();

    CGLContextObj cglContextObj() const override { return m_context; }
    CGLPixelFormatObj cglPixelFormatObj() const override { return m_pixelFormat; }

private:
    EmptyOpenGLContext() = default;

    CGLContextObj m_context = nullptr;
    CGLPixelFormatObj m_pixelFormat = nullptr;
};

} // namespace VtRenderLib
