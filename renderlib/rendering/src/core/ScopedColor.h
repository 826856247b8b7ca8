// Sets the current OpenGL colour for one scope and restores the previous one at its end, also
// when drawing throws. Context current; one scope on one thread.
#pragma once

#include "medialib/datatypes/Color.h"
#include "rendering/gl/OpenGL.h"

#include <array>

namespace VtRenderLib {

// A model colour; premultiplied by its alpha when asked and the alpha is below 255.
class ScopedColor {
public:
    ScopedColor(VtMediaLib::Color const& color, bool premultiply);
    ~ScopedColor() { glColor4fv(m_previous.data()); }
    ScopedColor(ScopedColor const&) = delete;
    ScopedColor& operator=(ScopedColor const&) = delete;

private:
    std::array<GLfloat, 4> m_previous{};
};

// Float components from 0 to 1; premultiplied when asked and alpha is below 1.
class ScopedColor4f {
public:
    ScopedColor4f(float red, float green, float blue, float alpha, bool premultiply);
    ~ScopedColor4f() { glColor4fv(m_previous.data()); }
    ScopedColor4f(ScopedColor4f const&) = delete;
    ScopedColor4f& operator=(ScopedColor4f const&) = delete;

private:
    std::array<GLfloat, 4> m_previous{};
};

} // namespace VtRenderLib
