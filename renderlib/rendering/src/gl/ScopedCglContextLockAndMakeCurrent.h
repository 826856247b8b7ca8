// For one scope locks a context and makes it current on the calling thread. At the end the thread
// is left without a current context (whatever was current before), and the lock is released, so
// another thread may make the context current next: a context is current on one thread at a time.
#pragma once

#include "rendering/gl/CGL.h"

namespace VtRenderLib {

class ScopedCglContextLockAndMakeCurrent {
public:
    explicit ScopedCglContextLockAndMakeCurrent(CGLContextObj context) : m_context(context) {
        cgl::lockContext(m_context);
        cgl::setCurrentContext(m_context);
    }
    ~ScopedCglContextLockAndMakeCurrent() {
        cgl::setCurrentContext(nullptr);
        cgl::unlockContext(m_context);
    }

    ScopedCglContextLockAndMakeCurrent(ScopedCglContextLockAndMakeCurrent const&) = delete;
    ScopedCglContextLockAndMakeCurrent& operator=(ScopedCglContextLockAndMakeCurrent const&) = delete;

private:
    CGLContextObj m_context;
};

} // namespace VtRenderLib
