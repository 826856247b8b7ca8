// Makes an object's own context current (locked) for the deletion of its GL objects and puts back
// whatever context the thread had, so that deleting never reaches objects of another context that
// happen to carry the same names. Used by the framebuffer classes; one scope on one thread.
#pragma once

#include "rendering/gl/CGL.h"

namespace VtRenderLib {

class ScopedCleanupContext {
public:
    explicit ScopedCleanupContext(CGLContextObj context)
        : m_context(context), m_previous(cgl::currentContext()) {
        if (m_context == nullptr)
            return;
        cgl::lockContext(m_context);
        m_current = cgl::setCurrentContext(m_context) == cgl::kNoError;
    }
    ~ScopedCleanupContext() {
        if (m_context == nullptr)
            return;
        if (m_previous != m_context)
            cgl::setCurrentContext(m_previous);
        cgl::unlockContext(m_context);
    }
    ScopedCleanupContext(ScopedCleanupContext const&) = delete;
    ScopedCleanupContext& operator=(ScopedCleanupContext const&) = delete;

    // False without a context or when it could not be made current: delete nothing then.
    bool isCurrent() const { return m_current; }

private:
    CGLContextObj m_context;
    CGLContextObj m_previous;
    bool m_current = false;
};

} // namespace VtRenderLib
