/*
 * Creates, fills, binds and deletes one GL texture. New data goes through updateTextureData, which
 * drops the old texture, sets the sizes and lets initTexture make a name and upload. A deferred
 * picture waits in m_deferred until bind or textureID needs it, and is then written into the
 * existing storage. Ownership decides whether deleteTexture touches the GL name.
 */
#include "rendering/core/GenericTexture.h"

#include "rendering/core/ImageBuffer.h"
#include "rendering/core/KryGlErrorLogger.h"
#include "rendering/core/ScopedPixelUnpack.h"
#include "rendering/core/VtRenderLibLimits.h"

#include <algorithm>

namespace VtRenderLib {

namespace {
// Puts the unpack row length back and unbinds, however the upload ends.
class UploadState {
public:
    explicit UploadState(GLenum target) : m_target(target) {}
    ~UploadState() {
        // Zero is GL's default: the row length then follows the width of each upload.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glBindTexture(m_target, 0);
    }
    UploadState(UploadState const&) = delete;
    UploadState& operator=(UploadState const&) = delete;

private:
    GLenum m_target;
};
} // namespace

std::shared_ptr<GenericTexture> GenericTexture::create(unsigned width, unsigned height, void const* pixels,
                                                       PixelOrder order) {
    auto texture = std::make_shared<GenericTexture>(GL_TEXTURE_RECTANGLE_ARB);
    // Set before the upload, which picks its format and type from it.
    texture->m_order = order;
    texture->updateTextureData(width, height, pixels);
    return texture;
}

std::shared_ptr<GenericTexture> GenericTexture::create2d(unsigned width, unsigned height,
                                                         void const* pixels) {
    auto texture = std::make_shared<GenericTexture>(GL_TEXTURE_2D);
    texture->updateTextureData(width, height, pixels);
    return texture;
}

std::shared_ptr<GenericTexture> GenericTexture::create(unsigned width, unsigned height, GLuint textureID,
                                                       GLenum target) {
    auto texture = std::make_shared<GenericTexture>(target);
    texture->m_textureID = textureID;
    texture->m_width = texture->m_textureWidth = width;
    texture->m_height = texture->m_textureHeight = height;
    // Keeps deleteTexture, and so the destructor, from deleting a name that belongs to someone
    // else.
    texture->m_ownsTexture = false;
    return texture;
}

GenericTexture::GenericTexture(GLenum target) : m_target(target) {}

GenericTexture::~GenericTexture() {
    deleteTexture();
}

void GenericTexture::updateTextureData(unsigned width, unsigned height, void const* pixels) {
    deleteTexture();
    unsigned const limit = VtRenderLibLimits::renderTextureSize();
    m_width = m_textureWidth = std::min(width, limit);
    m_height = m_textureHeight = std::min(height, limit);
    initTexture(pixels);
}

void GenericTexture::initTexture(void const* pixels) {
    // glGetError also clears the error it returns, so an older failure is logged here and not
    // blamed on the calls below.
    if (GLenum const pending = glGetError(); pending != GL_NO_ERROR)
        KryGlErrorLogger::handleGlError("Clearing glError hides error", pending, __FILE__, __LINE__);
    glGenTextures(1, &m_textureID);
    // A wrapper given new data owns its texture from here on; the wrapped name was left alone by
    // deleteTexture and is merely forgotten.
    m_ownsTexture = true;
    uploadTextureData(pixels, true);
}

void GenericTexture::uploadTextureData(void const* pixels, bool allocate) {
    // Newer pixels replace a picture still waiting, which would otherwise overwrite them at the
    // next use.
    m_deferred.reset();
    glBindTexture(m_target, m_textureID);
    UploadState const restore(m_target);
    glTexParameteri(m_target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(m_target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(m_target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(m_target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(allocate ? m_textureWidth : m_width));
    // B, G, R, A as the framebuffers take it (their storage is chosen by these same two).
    GLenum const format = m_order == PixelOrder::kBgra ? GL_BGRA : GL_RGBA;
    GLenum const type = m_order == PixelOrder::kBgra ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_BYTE;
    if (allocate) {
        glTexImage2D(m_target, 0, GL_RGBA, static_cast<GLsizei>(m_textureWidth),
                     static_cast<GLsizei>(m_textureHeight), 0, format, type, pixels);
    } else {
        // Storage 100 wide with a picture 60 wide would start at column 20. updateTextureData and
        // the wrapping create set both sizes alike, so the offset comes out as 0.
        glTexSubImage2D(m_target, 0, static_cast<GLint>((m_textureWidth - m_width) / 2),
                        static_cast<GLint>((m_textureHeight - m_height) / 2), static_cast<GLsizei>(m_width),
                        static_cast<GLsizei>(m_height), format, type, pixels);
    }
}

void GenericTexture::deferUpload(std::shared_ptr<PixelBuffer const> picture) {
    m_deferred = std::move(picture);
}

void GenericTexture::uploadDeferred() const {
    // The local pointer keeps the picture alive: uploadTextureData resets m_deferred before it
    // reads the pixels, and that could otherwise free them. Emptying m_deferred also keeps the
    // upload from being repeated at the next use.
    std::shared_ptr<PixelBuffer const> const picture = std::move(m_deferred);
    m_deferred.reset();
    // The upload comes in the middle of someone else's drawing: their binding and unpacking stay.
    GLint bound = 0;
    glGetIntegerv(m_target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_RECTANGLE_ARB,
                  &bound);
    {
        ScopedPixelUnpack const unpack;
        // Not allocating, so the texture's storage must exist already. The const_cast serves a
        // const caller such as bind.
        const_cast<GenericTexture*>(this)->uploadTextureData(picture->pixels(), false);
    }
    // uploadTextureData ends with nothing bound to the target, so the binding read above has to be
    // set again.
    glBindTexture(m_target, static_cast<GLuint>(bound));
}

void GenericTexture::bind() const {
    if (m_deferred)
        uploadDeferred();
    glEnable(m_target);
    glBindTexture(m_target, m_textureID);
}

void GenericTexture::unbind() const {
    glBindTexture(m_target, 0);
    glDisable(m_target);
}

void GenericTexture::deleteTexture() {
    m_deferred.reset();
    // A wrapped name stays in m_textureID, and a second call finds 0 for an owned one and does
    // nothing.
    if (m_ownsTexture && m_textureID != 0) {
        glDeleteTextures(1, &m_textureID);
        m_textureID = 0;
    }
}

void GenericTexture::setFlipped(unsigned state) {
    m_flipped = static_cast<FlippedState>(std::min(state, 2u));
}

} // namespace VtRenderLib
