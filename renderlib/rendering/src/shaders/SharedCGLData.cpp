#include "rendering/shaders/SharedCGLData.h"

#include "rendering/core/MultiTextureFBO.h"
#include "rendering/shaders/Shaders.h"

namespace VtRenderLib {

SharedCGLData::SharedCGLData(CGLContextObj context, CGLPixelFormatObj pixelFormat)
    : m_shaders(Shaders::createARBShaders()), m_multiTextureFBO(std::make_shared<MultiTextureFBO>()) {
    m_context = cgl::retainContext(context);
    m_pixelFormat = cgl::retainPixelFormat(pixelFormat);
    m_multiTextureFBO->init(10, 10, m_context, m_pixelFormat);
}

SharedCGLData::~SharedCGLData() {
    // Program names are per context: deleting them with another context current would delete
    // that context's objects of the same names.
    CGLContextObj const previous = cgl::currentContext();
    if (previous != m_context && m_context) {
        cgl::lockContext(m_context);
        // Should the context still be current elsewhere, the deletes run with no context current
        // and reach nothing: its objects then go with the context.
        if (cgl::setCurrentContext(m_context) != cgl::kNoError)
            cgl::setCurrentContext(nullptr);
        m_shaders.reset();
        cgl::setCurrentContext(previous);
        cgl::unlockContext(m_context);
    }
    m_shaders.reset();
    m_multiTextureFBO.reset();
    cgl::releaseContext(m_context);
    cgl::releasePixelFormat(m_pixelFormat);
}

namespace {

// Holds `next` instead of `held`, retained before the old one is released; false when they are the same.
template <class T> bool replaceHeld(T& held, T next, T (*retain)(T), void (*release)(T)) {
    if (next == held)
        return false;
    retain(next);
    release(held);
    held = next;
    return true;
}

} // namespace

void SharedCGLData::setContext(CGLContextObj context) {
    if (!replaceHeld(m_context, context, cgl::retainContext, cgl::releaseContext))
        return;
    rebuildFBO();
    notify();
}

void SharedCGLData::setPixelFormat(CGLPixelFormatObj pixelFormat) {
    if (!replaceHeld(m_pixelFormat, pixelFormat, cgl::retainPixelFormat, cgl::releasePixelFormat))
        return;
    rebuildFBO();
    notify();
}

void SharedCGLData::updateFBO() {
    rebuildFBO();
}

void SharedCGLData::rebuildFBO() {
    m_multiTextureFBO->updateTextures(m_multiTextureFBO->width(), m_multiTextureFBO->height(), m_context,
                                      m_pixelFormat);
}

} // namespace VtRenderLib
