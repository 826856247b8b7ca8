// Unpacks pixels from client memory, tightly packed rows of four bytes a pixel, for one scope in the
// middle of someone else's drawing: their unpack buffer, alignment, row length and skips come back at
// the end. Context current; one scope on one thread.
#pragma once

#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

class ScopedPixelUnpack {
public:
    ScopedPixelUnpack() {
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &m_buffer);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &m_alignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &m_rowLength);
        glGetIntegerv(GL_UNPACK_SKIP_ROWS, &m_skipRows);
        glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &m_skipPixels);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    }
    ~ScopedPixelUnpack() {
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, m_skipPixels);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, m_skipRows);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, m_rowLength);
        glPixelStorei(GL_UNPACK_ALIGNMENT, m_alignment);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(m_buffer));
    }
    ScopedPixelUnpack(ScopedPixelUnpack const&) = delete;
    ScopedPixelUnpack& operator=(ScopedPixelUnpack const&) = delete;

private:
    GLint m_buffer = 0;
    GLint m_alignment = 4;
    GLint m_rowLength = 0;
    GLint m_skipRows = 0;
    GLint m_skipPixels = 0;
};

} // namespace VtRenderLib
