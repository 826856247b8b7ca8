#include "rendering/gl/EmptyOpenGLContext.h"

namespace VtRenderLib {

std::shared_ptr<EmptyOpenGLContext> EmptyOpenGLContext::create() {
    std::shared_ptr<EmptyOpenGLContext> context(new EmptyOpenGLContext);
    if (!context->init())
        return nullptr;
    return context;
}

EmptyOpenGLContext::~EmptyOpenGLContext() {
    if (m_context != nullptr)
        cgl::destroyContext(m_context);
    if (m_pixelFormat != nullptr)
        cgl::destroyPixelFormat(m_pixelFormat);
}

bool EmptyOpenGLContext::init() {
    int const attributes[] = {
        cgl::kPFAAccelerated, cgl::kPFANoRecovery, cgl::kPFAColorSize, 24, cgl::kPFAAlphaSize, 8,
        cgl::kPFAEnd};
    int virtualScreens = 0;
    cgl::Error const chosen = cgl::choosePixelFormat(attributes, &m_pixelFormat, &virtualScreens);
    if (chosen != cgl::kNoError || virtualScreens == 0 || m_pixelFormat == nullptr)
        return false;
    cgl::createContext(m_pixelFormat, nullptr, &m_context);
    return m_context != nullptr;
}

} // namespace VtRenderLib
