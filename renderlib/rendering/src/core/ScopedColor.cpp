/*
 * Each constructor saves the current colour before it sets its own, because the destructors in the
 * header write back what was saved here.
 */
#include "rendering/core/ScopedColor.h"

namespace VtRenderLib {

ScopedColor::ScopedColor(VtMediaLib::Color const& color, bool premultiply) {
    glGetFloatv(GL_CURRENT_COLOR, m_previous.data());
    if (color.alpha() < 255 && premultiply) {
        // The colour channels are scaled by alpha as well: red 200 with alpha 128 becomes 200 /
        // 255 * 128 / 255, about 0.39.
        float const a = static_cast<float>(color.alpha()) / 255.0f;
        glColor4f(static_cast<float>(color.red()) / 255.0f * a,
                  static_cast<float>(color.green()) / 255.0f * a,
                  static_cast<float>(color.blue()) / 255.0f * a, a);
    } else {
        glColor4ub(static_cast<GLubyte>(color.red()), static_cast<GLubyte>(color.green()),
                   static_cast<GLubyte>(color.blue()), static_cast<GLubyte>(color.alpha()));
    }
}

ScopedColor4f::ScopedColor4f(float red, float green, float blue, float alpha, bool premultiply) {
    glGetFloatv(GL_CURRENT_COLOR, m_previous.data());
    if (alpha < 1.0f && premultiply) {
        red *= alpha;
        green *= alpha;
        blue *= alpha;
    }
    glColor4f(red, green, blue, alpha);
}

} // namespace VtRenderLib
