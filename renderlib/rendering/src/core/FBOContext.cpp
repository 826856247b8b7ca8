/*
 * Keeps a framebuffer and its texture usable as the requested size and context change. A request
 * takes one of three paths through updateTexture: keep the storage, replace only the texture with
 * a larger one, or drop everything and go through init. The visible size (m_width, m_height) can
 * be smaller than the storage size. GL objects must be deleted while the context they belong to is
 * still held, so cleanup comes before release or hold.
 */
#include "rendering/core/FBOContext.h"

#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedCleanupContext.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdio>

namespace VtRenderLib {

FBOContext::~FBOContext() {
    cleanup();
    release();
}

void FBOContext::init(unsigned width, unsigned height, CGLContextObj context, CGLPixelFormatObj pixelFormat) {
    // Objects made before belong to the context held before.
    cleanup();
    hold(context, pixelFormat);
    cgl::setCurrentContext(m_context);
    createTexture(width, height, VtRenderLibLimits::renderTextureSize());
    createFBO();
    // Needed before isValid: a generated framebuffer name becomes a framebuffer object, as
    // glIsFramebufferEXT sees it, only once it has been bound, and attaching does that.
    attachTextureToFBO(m_textureID);
    if (!isValid())
        throw VtRenderLibException("failed to create FBOContext");
}

void FBOContext::createTexture(unsigned width, unsigned height, unsigned maximum) {
    cleanupTexture();
    glGenTextures(1, &m_textureID);
    ScopedBindTexture const bound(GL_TEXTURE_RECTANGLE_ARB, m_textureID);
    // Each side is cut on its own: 5000 x 300 with a maximum of 4096 gives 4096 x 300, so the
    // aspect ratio can change.
    m_width = m_storageWidth = std::min(width, maximum);
    m_height = m_storageHeight = std::min(height, maximum);
    allocateBoundRectangleTexture(m_storageWidth, m_storageHeight);
}

void FBOContext::createFBO() {
    createFramebuffer(m_fboID);
}

void FBOContext::attachTextureToFBO(GLuint texture) {
    ScopedBindFramebuffer const bound(m_fboID);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_RECTANGLE_ARB, texture,
                              0);
    GLenum const status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT) {
        VtLog::error("glCheckFramebufferStatusEXT returned ", static_cast<unsigned>(status));
    }
}

bool FBOContext::isValid() const {
    // The glIs calls ask the current context, so the answer holds only with m_context current.
    return m_fboID != 0 && m_textureID != 0 && glIsTexture(m_textureID) && glIsFramebufferEXT(m_fboID);
}

void FBOContext::updateTexture(unsigned width, unsigned height, CGLContextObj context,
                               CGLPixelFormatObj pixelFormat) {
    updateTexture(width, height, context, pixelFormat, VtRenderLibLimits::renderTextureSize());
}

void FBOContext::updateTexture(unsigned width, unsigned height, CGLContextObj context,
                               CGLPixelFormatObj pixelFormat, unsigned maximum) {
    if (context == m_context && pixelFormat == m_pixelFormat && isValid()) {
        // With storage of 800 x 600, a request for 400 x 300 changes just the visible size; one
        // for 1000 x 300 makes storage of 1000 x 600 and shows 1000 x 300 of it.
        if (m_textureID != 0 && m_storageWidth >= width && m_storageHeight >= height) {
            m_width = width;
            m_height = height;
            return;
        }
        // Grown to cover the request on both sides: a side the request does not need stays as large.
        createTexture(std::max(width, m_storageWidth), std::max(height, m_storageHeight), maximum);
        // createTexture has set the visible size to the grown storage, so the requested size is
        // put back here.
        m_width = std::min(width, maximum);
        m_height = std::min(height, maximum);
        // The framebuffer object is kept, but the texture has a new name and must be attached
        // again.
        attachTextureToFBO(m_textureID);
        return;
    }
    // After release the held context is null, so the cleanup inside init returns at once.
    cleanup();
    release();
    init(width, height, context, pixelFormat);
}

void FBOContext::cleanup() {
    if (m_context == nullptr)
        return;
    ScopedCleanupContext const own(m_context);
    if (!own.isCurrent()) {
        // The names mean nothing in any other context; the context frees them when it goes.
        m_textureID = 0;
        m_fboID = 0;
        return;
    }
    cleanupTexture();
    cleanupFBO();
}

void FBOContext::cleanupTexture() {
    if (m_textureID == 0)
        return;
    if (glIsTexture(m_textureID))
        glDeleteTextures(1, &m_textureID);
    m_textureID = 0;
}

void FBOContext::cleanupFBO() {
    deleteFramebuffer(m_fboID);
}

} // namespace VtRenderLib
