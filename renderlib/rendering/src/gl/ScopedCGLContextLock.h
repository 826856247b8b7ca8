// Holds a context's lock for one scope, without touching which context is current. Taken after
// the project's read lock where both are needed.
#pragma once

#include "rendering/gl/CGL.h"

namespace VtRenderLib {

class ScopedCGLContextLock {
public:
    explicit ScopedCGLContextLock(CGLContextObj context) : m_context(context) { cgl::lockContext(m_context); }
    ~ScopedCGLContextLock() { cgl::unlockContext(m_context); }

    ScopedCGLContextLock(ScopedCGLContextLock const&) = delete;
    ScopedCGLContextLock& operator=(ScopedCGLContextLock const&) = delete;

private:
    CGLContextObj m_context;
};

} // namespace VtRenderLib
