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
    // supported" leaves nothing behind) and a 10 x 10 framebuffer on the given context. On a
    // deferred context not yet made (cgl::createDeferredContext) both wait for the context to be
    // made where it is current, or for the first call of prepare(), shaders() or multiTextureFBO(),
    // which makes the context (VtRenderLibException when it cannot be made) and builds them with it
    // current, as the callers hold it. One deferred SharedCGLData for each context.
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
    // Builds what waits for a deferred context's first use now, with the context current: before
    // anything is drawn, so that the build's bindings land where a context made at once has them.
    void prepare() const {
        if (!m_built)
            build();
    }
    std::shared_ptr<Shaders> const& shaders() const {
        if (!m_built)
            build();
        return m_shaders;
    }
    std::shared_ptr<MultiTextureFBO> const& multiTextureFBO() const {
        if (!m_built)
            build();
        return m_multiTextureFBO;
    }

private:
    // The shader factory and the framebuffer, in the current context, its context made first.
    void build() const;
    void buildFBO() const;
    void rebuildFBO();

    CGLContextObj m_context = nullptr;
    CGLPixelFormatObj m_pixelFormat = nullptr;
    // Built on first use for a context not yet made, else at construction.
    mutable bool m_built = false;
    mutable std::shared_ptr<Shaders> m_shaders;
    mutable std::shared_ptr<MultiTextureFBO> m_multiTextureFBO;
};

} // namespace VtRenderLib
