// Tints the picture towards one colour by the opacity. Owned by the shader factory.
#pragma once

#include "rendering/shaders/ColorizeShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class ColorizeShaderARB : public ColorizeShader, public ShaderARB {
public:
    ColorizeShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    // The colour back to red; the opacity stays what it was (it starts at 1).
    void restoreDefaultParameters() override;
    bool setOpacity(float opacity) override;
    bool setColor(VtMediaLib::Color const& color) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    ProgramVector m_color{};
    float m_opacity = 1.0f;
};

} // namespace VtRenderLib
