/*
 * Creates the window-less context from one attribute list, either complete through init() or
 * deferred until make(). Both ways store the two handles in the object, which holds the creator's
 * reference on each. The destructor gives them back, also when a half-built object is dropped
 * after a failure.
 */
#include "rendering/gl/EmptyOpenGLContext.h"

namespace VtRenderLib {

namespace {

int const kAttributes[] = {
    cgl::kPFAAccelerated, cgl::kPFANoRecovery, cgl::kPFAColorSize, 24, cgl::kPFAAlphaSize, 8, cgl::kPFAEnd};

} // namespace

std::shared_ptr<EmptyOpenGLContext> EmptyOpenGLContext::create() {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<EmptyOpenGLContext> context(new EmptyOpenGLContext);
    if (!context->init())
        return nullptr;
    return context;
}

std::shared_ptr<EmptyOpenGLContext> EmptyOpenGLContext::createDeferred() {
    std::shared_ptr<EmptyOpenGLContext> context(new EmptyOpenGLContext);
    if (cgl::createDeferredContext(kAttributes, &context->m_pixelFormat, &context->m_context) !=
        cgl::kNoError)
        return nullptr;
    return context;
}

bool EmptyOpenGLContext::make() {
    return m_context != nullptr && cgl::makeContext(m_context) == cgl::kNoError;
}

EmptyOpenGLContext::~EmptyOpenGLContext() {
    // Either handle is still null when creation stopped before setting it.
    if (m_context != nullptr)
        cgl::destroyContext(m_context);
    if (m_pixelFormat != nullptr)
        cgl::destroyPixelFormat(m_pixelFormat);
}

bool EmptyOpenGLContext::init() {
    int virtualScreens = 0;
    cgl::Error const chosen = cgl::choosePixelFormat(kAttributes, &m_pixelFormat, &virtualScreens);
    if (chosen != cgl::kNoError || virtualScreens == 0 || m_pixelFormat == nullptr)
        return false;
    cgl::createContext(m_pixelFormat, nullptr, &m_context);
    return m_context != nullptr;
}

} // namespace VtRenderLib
