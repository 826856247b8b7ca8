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
    : m_readLock(std::make_shared<VtMediaLib::ReadWriteMutex::ScopedReadLock>(project->mutex())),
      m_context(context) {
    cgl::lockContext(m_context);
    cgl::setCurrentContext(m_context);
}

ScopedProjectReadAndCGLContextLockAndMakeCurrent::~ScopedProjectReadAndCGLContextLockAndMakeCurrent() {
    cgl::setCurrentContext(nullptr);
    cgl::unlockContext(m_context);
    m_readLock.reset();
}

void ScopedProjectReadAndCGLContextLockAndMakeCurrent::releaseProject() {
    m_readLock.reset();
}

} // namespace VtRenderLib
