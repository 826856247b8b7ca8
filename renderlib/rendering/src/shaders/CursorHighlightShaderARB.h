// A disc of colour around the cursor, fading out between the fade radius and the radius.
// Owned by the shader factory.
#pragma once

#include "rendering/shaders/CursorHighlightShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class CursorHighlightShaderARB : public CursorHighlightShader, public ShaderARB {
public:
    CursorHighlightShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setHighlightRadius(float radius) override;
    bool setHighlightBlur(float blur) override;
    bool setHighlightLocation(VtMediaLib::Point const& location) override;
    // Alpha is kept: it is the disc's strength.
    bool setHighlightColorAndOpacity(VtMediaLib::Color const& color) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_radius = 50.0f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    ProgramVector m_color{};
    float m_blur = 0.0f;
};

} // namespace VtRenderLib
