// Scope guards for drawing a project: the project's read lock first, then the context's lock (and,
// for the second guard, the context made current); released in reverse order. Taking them in this
// order everywhere means a thread that holds a context never waits for the project. One scope on
// one thread.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "rendering/gl/CGL.h"

#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class ScopedProjectReadAndCGLContextLock {
public:
    // A failure to take the read lock leaves the context untouched.
    ScopedProjectReadAndCGLContextLock(std::shared_ptr<VtMediaLib::Project const> const& project,
                                       CGLContextObj context);
    ~ScopedProjectReadAndCGLContextLock();
    ScopedProjectReadAndCGLContextLock(ScopedProjectReadAndCGLContextLock const&) = delete;
    ScopedProjectReadAndCGLContextLock& operator=(ScopedProjectReadAndCGLContextLock const&) = delete;

private:
    std::shared_ptr<VtMediaLib::ReadWriteMutex::ScopedReadLock> m_readLock;
    CGLContextObj m_context;
};

// As above, with the context current on the thread for the scope; at the end no context is current.
class ScopedProjectReadAndCGLContextLockAndMakeCurrent {
public:
    ScopedProjectReadAndCGLContextLockAndMakeCurrent(
        std::shared_ptr<VtMediaLib::Project const> const& project, CGLContextObj context);
    ~ScopedProjectReadAndCGLContextLockAndMakeCurrent();
    ScopedProjectReadAndCGLContextLockAndMakeCurrent(
        ScopedProjectReadAndCGLContextLockAndMakeCurrent const&) = delete;
    ScopedProjectReadAndCGLContextLockAndMakeCurrent&
    operator=(ScopedProjectReadAndCGLContextLockAndMakeCurrent const&) = delete;

    // Lets the project go before the scope ends, for a step that reads only what was drawn; the
    // context stays locked and current.
    void releaseProject();
    // Takes the project let go again, in the guards' order still: the context is let go (and is
    // current nowhere) while the project is waited for, then locked and made current again.
    void retakeProject();

private:
    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::shared_ptr<VtMediaLib::ReadWriteMutex::ScopedReadLock> m_readLock;
    CGLContextObj m_context;
};

} // namespace VtRenderLib
