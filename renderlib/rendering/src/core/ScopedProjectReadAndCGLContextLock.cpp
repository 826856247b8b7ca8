/*
 * Takes a project's read lock and a context's lock together, project first, and gives them back
 * context first. The second guard also makes the context current, and can drop the project lock
 * midway and take it again. An empty m_readLock is what marks the project as dropped.
 */
#include "rendering/core/ScopedProjectReadAndCGLContextLock.h"

#include "medialib/project/Project.h"

namespace VtRenderLib {

ScopedProjectReadAndCGLContextLock::ScopedProjectReadAndCGLContextLock(
    std::shared_ptr<VtMediaLib::Project const> const& project, CGLContextObj context)
    : m_readLock(std::make_shared<VtMediaLib::ReadWriteMutex::ScopedReadLock>(project->mutex())),
      m_context(context) {
    cgl::lockContext(m_context);
}

ScopedProjectReadAndCGLContextLock::~ScopedProjectReadAndCGLContextLock() {
    cgl::unlockContext(m_context);
    m_readLock.reset();
}

ScopedProjectReadAndCGLContextLockAndMakeCurrent::ScopedProjectReadAndCGLContextLockAndMakeCurrent(
    std::shared_ptr<VtMediaLib::Project const> const& project, CGLContextObj context)
    : m_project(project),
      m_readLock(std::make_shared<VtMediaLib::ReadWriteMutex::ScopedReadLock>(project->mutex())),
      m_context(context) {
    cgl::lockContext(m_context);
    cgl::setCurrentContext(m_context);
}

ScopedProjectReadAndCGLContextLockAndMakeCurrent::~ScopedProjectReadAndCGLContextLockAndMakeCurrent() {
    // The context stops being current while its lock is still held, so a thread that gets the lock
    // next does not find it current here.
    cgl::setCurrentContext(nullptr);
    cgl::unlockContext(m_context);
    m_readLock.reset();
}

void ScopedProjectReadAndCGLContextLockAndMakeCurrent::releaseProject() {
    m_readLock.reset();
}

void ScopedProjectReadAndCGLContextLockAndMakeCurrent::retakeProject() {
    // Still held, so there is nothing to wait for and the context is not let go.
    if (m_readLock)
        return;
    cgl::setCurrentContext(nullptr);
    cgl::unlockContext(m_context);
    // Locked again however the wait ends, as the destructor expects it.
    struct Relock {
        CGLContextObj context;
        // Runs once the new read lock is stored, or while an exception from taking it passes
        // through.
        ~Relock() {
            cgl::lockContext(context);
            cgl::setCurrentContext(context);
        }
    } const relock{m_context};
    m_readLock = std::make_shared<VtMediaLib::ReadWriteMutex::ScopedReadLock>(m_project->mutex());
}

} // namespace VtRenderLib
