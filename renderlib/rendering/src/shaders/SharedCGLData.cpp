#include "rendering/shaders/SharedCGLData.h"

#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/shaders/Shaders.h"

#include <string>

namespace VtRenderLib {

SharedCGLData::SharedCGLData(CGLContextObj context, CGLPixelFormatObj pixelFormat) {
    bool const now = context == nullptr || cgl::contextMade(context);
    // Thrown before anything is held.
    std::shared_ptr<Shaders> shaders = now ? Shaders::createARBShaders() : nullptr;
    m_context = cgl::retainContext(context);
    m_pixelFormat = cgl::retainPixelFormat(pixelFormat);
    if (now) {
        m_shaders = std::move(shaders);
        buildFBO();
    } else {
        // Built as soon as the context is made where it is current, before anything else is made in it.
        cgl::setMadeHandler(m_context, [this] { prepare(); });
    }
}

void SharedCGLData::build() const {
    if (cgl::Error const error = cgl::makeContext(m_context); error != cgl::kNoError) {
        char const* const why = cgl::errorString(error);
        throw VtRenderLibException(std::string("Can't create an off-screen OpenGL context: ") +
                                   (why != nullptr ? why : "unknown error"));
    }
    m_shaders = Shaders::createARBShaders();
    buildFBO();
}

void SharedCGLData::buildFBO() const {
    m_multiTextureFBO = std::make_shared<MultiTextureFBO>();
    m_multiTextureFBO->init(10, 10, m_context, m_pixelFormat);
    m_built = true;
}

SharedCGLData::~SharedCGLData() {
    if (!m_built)
        cgl::setMadeHandler(m_context, nullptr);
    // Program names are per context: deleting them with another context current would delete
    // that context's objects of the same names.
    CGLContextObj const previous = cgl::currentContext();
    if (m_built && previous != m_context && m_context) {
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
    if (!m_built)
        return;
    m_multiTextureFBO->updateTextures(m_multiTextureFBO->width(), m_multiTextureFBO->height(), m_context,
                                      m_pixelFormat);
}

} // namespace VtRenderLib
