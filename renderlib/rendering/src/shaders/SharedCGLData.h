// What every renderer of one drawing context shares: the context and its pixel format (one
// retain held on each), the context's shader factory and one scratch MultiTextureFBO. Made once
// per context with that context current; held by shared pointer by the renderers, effects and
// texture extractors of the context, which use it only while holding the context's lock with it
// current. Observers are told when the context or pixel format changes.
#pragma once

#include "medialib/datatypes/Subject.h"
#include "rendering/gl/CGL.h"

#include <memory>

namespace VtRenderLib {

class MultiTextureFBO;
class Shaders;

class SharedCGLData : public VtMediaLib::Subject {
public:
    // Builds the shader factory in the current context (VtRenderLibException "ARB shaders not
    // supported" leaves nothing behind) and a 10 x 10 framebuffer on the given context.
    SharedCGLData(CGLContextObj context, CGLPixelFormatObj pixelFormat);
    // The factory's programs are deleted in this object's own context, whichever context the
    // calling thread has current; then the retains are given back.
    ~SharedCGLData() override;

    SharedCGLData(SharedCGLData const&) = delete;
    SharedCGLData& operator=(SharedCGLData const&) = delete;

    // Another context (or pixel format) is held instead, the framebuffer's textures are made
    // anew on it at their current size, and the observers are told. The same one changes nothing.
    void setContext(CGLContextObj context);
    void setPixelFormat(CGLPixelFormatObj pixelFormat);
    // The framebuffer's textures made anew at their current size.
    void updateFBO();

    CGLContextObj cglContextObj() const { return m_context; }
    CGLPixelFormatObj cglPixelFormatObj() const { return m_pixelFormat; }
    std::shared_ptr<Shaders> const& shaders() const { return m_shaders; }
    std::shared_ptr<MultiTextureFBO> const& multiTextureFBO() const { return m_multiTextureFBO; }

private:
    void rebuildFBO();

    CGLContextObj m_context = nullptr;
    CGLPixelFormatObj m_pixelFormat = nullptr;
    std::shared_ptr<Shaders> m_shaders;
    std::shared_ptr<MultiTextureFBO> m_multiTextureFBO;
};

} // namespace VtRenderLib
