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

void SharedCGLData::setContext(CGLContextObj context) {
    if (context == m_context)
        return;
    cgl::retainContext(context);
    cgl::releaseContext(m_context);
    m_context = context;
    rebuildFBO();
    notify();
}

void SharedCGLData::setPixelFormat(CGLPixelFormatObj pixelFormat) {
    if (pixelFormat == m_pixelFormat)
        return;
    cgl::retainPixelFormat(pixelFormat);
    cgl::releasePixelFormat(m_pixelFormat);
    m_pixelFormat = pixelFormat;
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
