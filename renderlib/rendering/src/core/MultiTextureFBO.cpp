/*
 * Keeps one framebuffer and two rectangle textures in a single CGL context and flips which texture
 * is attached and which is sampled. init() or updateTextures() creates or enlarges the objects; a
 * round of passes then runs as bind(), drawing with swapTextures() between passes, and unbind().
 * m_destIndex alone decides the roles, so a change to it or to the texture names has to be
 * followed by attachTextureToFBO(). The size in use, m_width by m_height, may be smaller than the
 * allocated storage.
 */
#include "rendering/core/MultiTextureFBO.h"

#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedCleanupContext.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"

#include <algorithm>

namespace VtRenderLib {

namespace {
// Asks GL instead of keeping a copy, since other code can change the binding; 0 is the default
// framebuffer.
GLuint boundFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    return static_cast<GLuint>(bound);
}
} // namespace

MultiTextureFBO::~MultiTextureFBO() {
    // Has to come before release(): the deletion still needs m_context.
    deleteInOwnContext();
    release();
}

void MultiTextureFBO::deleteInOwnContext() {
    if (m_context == nullptr)
        return;
    // Has to outlive cleanup(), because glDelete calls act on whichever context is current.
    ScopedCleanupContext const own(m_context);
    if (own.isCurrent()) {
        cleanup();
    } else {
        // The names mean nothing in any other context; the context frees them when it goes.
        m_textures = {};
        m_fboID = 0;
    }
}

void MultiTextureFBO::init(unsigned width, unsigned height, CGLContextObj context,
                           CGLPixelFormatObj pixelFormat) {
    // The old objects go first, while m_context still names the context they were made in; hold()
    // then replaces it.
    deleteInOwnContext();
    hold(context, pixelFormat);
    cgl::setCurrentContext(m_context);
    createTextures(width, height);
    createFBO();
    attachTextureToFBO(destTextureID());
    // Checked only after the attach: a generated name counts as a texture or framebuffer for the
    // glIs calls only once it has been bound.
    if (!isValid())
        throw VtRenderLibException("failed to create MultiTextureFBO");
}

void MultiTextureFBO::createTextures(unsigned width, unsigned height) {
    // Deleting a bound texture resets its binding to 0, so the binding saved below cannot be one
    // of the names deleted here.
    cleanupTextures();
    unsigned const limit = VtRenderLibLimits::renderTextureSize();
    m_width = m_storageWidth = std::min(width, limit);
    m_height = m_storageHeight = std::min(height, limit);
    glGenTextures(2, m_textures.data());
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &previous);
    for (GLuint const texture : m_textures) {
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
        allocateBoundRectangleTexture(m_storageWidth, m_storageHeight);
    }
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, static_cast<GLuint>(previous));
}

void MultiTextureFBO::createFBO() {
    createFramebuffer(m_fboID);
}

void MultiTextureFBO::cleanupFBO() {
    deleteFramebuffer(m_fboID);
}

void MultiTextureFBO::cleanupTextures() {
    for (GLuint& texture : m_textures) {
        if (texture != 0 && glIsTexture(texture))
            glDeleteTextures(1, &texture);
        // Zeroed so that a second cleanup finds nothing to delete.
        texture = 0;
    }
}

void MultiTextureFBO::cleanup() {
    cleanupTextures();
    cleanupFBO();
}

void MultiTextureFBO::attachTextureToFBO(GLuint texture) {
    ScopedBindFramebuffer const bound(m_fboID);
    // Stays enabled after the call; unbind() is what turns it off.
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_RECTANGLE_ARB, texture,
                              0);
    glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
}

bool MultiTextureFBO::isValid() const {
    return m_fboID != 0 && m_textures[0] != 0 && m_textures[1] != 0 && glIsTexture(m_textures[0]) &&
           glIsTexture(m_textures[1]) && glIsFramebufferEXT(m_fboID);
}

void MultiTextureFBO::grow(unsigned width, unsigned height) {
    // Enough storage: only the size in use changes, and both textures keep their names and
    // content.
    if (m_textures[0] != 0 && m_storageWidth >= width && m_storageHeight >= height) {
        m_width = width;
        m_height = height;
        return;
    }
    // Grown to cover the request on both sides: a side the request does not need stays as large.
    createTextures(std::max(width, m_storageWidth), std::max(height, m_storageHeight));
    // createTextures() has set the size in use to the whole storage, so it is narrowed again. With
    // 640 x 360 stored and 320 x 720 asked for, the storage becomes 640 x 720 and the size in use
    // 320 x 720. The names are new, hence the attach.
    unsigned const limit = VtRenderLibLimits::renderTextureSize();
    m_width = std::min(width, limit);
    m_height = std::min(height, limit);
    attachTextureToFBO(destTextureID());
}

bool MultiTextureFBO::updateTextures(unsigned width, unsigned height) {
    if (!isValid())
        return false;
    grow(width, height);
    return true;
}

bool MultiTextureFBO::updateTextures(unsigned width, unsigned height, CGLContextObj context,
                                     CGLPixelFormatObj pixelFormat) {
    // The context is compared first, as isValid() asks about names in the current context.
    if (context == m_context && pixelFormat == m_pixelFormat && isValid()) {
        grow(width, height);
        return true;
    }
    init(width, height, context, pixelFormat);
    return true;
}

void MultiTextureFBO::bind() {
    if (!isValid())
        return;
    m_previousFramebuffer = boundFramebuffer();
    // If this framebuffer was bound already, its own name is remembered and unbind() leaves it
    // bound.
    if (m_previousFramebuffer != m_fboID)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_fboID);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, srcTextureID());
}

void MultiTextureFBO::unbind() {
    if (!isValid())
        return;
    if (m_previousFramebuffer != m_fboID)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_previousFramebuffer);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    m_previousFramebuffer = 0;
}

bool MultiTextureFBO::swapTextures(VtMediaLib::Color const* clearColor) {
    if (!isValid())
        return false;
    // When not bound, only the roles change: no source is bound and no clear takes place, even
    // with a colour given.
    if (boundFramebuffer() != m_fboID) {
        doTextureSwap();
        return true;
    }
    // Takes the old source off the texture target before it becomes the drawing target, so that it
    // is not read and written at once.
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    doTextureSwap();
    bindSrcTexture();
    if (clearColor != nullptr)
        clearColorBuffer(*clearColor);
    else if (m_clearColor)
        clearColorBuffer(*m_clearColor);
    return true;
}

void MultiTextureFBO::doTextureSwap() {
    // Alternates 0 and 1. The index has to change before the attach, which looks up the new target
    // through it.
    m_destIndex = 1 - m_destIndex;
    glFlush();
    attachTextureToFBO(destTextureID());
}

void MultiTextureFBO::bindSrcTexture() {
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, srcTextureID());
}

void MultiTextureFBO::unbindSrcTexture() {
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
}

void MultiTextureFBO::clearColorBuffer(VtMediaLib::Color const& color) {
    // Maps 0..255 to 0..1. The clear acts on the framebuffer bound at the time, so swapTextures()
    // calls this only while its own is bound.
    glClearColor(static_cast<float>(color.red()) / 255.0f, static_cast<float>(color.green()) / 255.0f,
                 static_cast<float>(color.blue()) / 255.0f, static_cast<float>(color.alpha()) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void MultiTextureFBO::setClearColor(VtMediaLib::Color const* color) {
    if (color != nullptr)
        m_clearColor = std::make_shared<VtMediaLib::Color const>(*color);
    else
        m_clearColor.reset();
}

} // namespace VtRenderLib
