// Pushes a matrix of the given mode for one scope, scaled and translated when asked, and pops it
// at the end. Context current; one scope on one thread.
#pragma once

#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

class ScopedPushPopMatrix {
public:
    explicit ScopedPushPopMatrix(GLenum mode, double scaleX = 1.0, double scaleY = 1.0, int translationX = 0,
                                 int translationY = 0)
        : m_mode(mode) {
        glMatrixMode(m_mode);
        glPushMatrix();
        // A not-a-number scale is not 1 either.
        if (!(scaleX == 1.0) || !(scaleY == 1.0))
            glScaled(scaleX, scaleY, 1.0);
        if (translationX != 0 || translationY != 0)
            glTranslated(translationX, translationY, 0.0);
    }
    ~ScopedPushPopMatrix() {
        glMatrixMode(m_mode);
        glPopMatrix();
    }
    ScopedPushPopMatrix(ScopedPushPopMatrix const&) = delete;
    ScopedPushPopMatrix& operator=(ScopedPushPopMatrix const&) = delete;

private:
    GLenum m_mode;
};

} // namespace VtRenderLib
