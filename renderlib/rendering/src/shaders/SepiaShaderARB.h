// Sepia toning: turns the picture grey by the desaturation, maps its luma between the dark and
// the light tone and mixes the result in by the intensity. Owned by the shader factory.
#pragma once

#include "rendering/shaders/SepiaShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class SepiaShaderARB : public SepiaShader, public ShaderARB {
public:
    SepiaShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setDesaturation(float desaturation) override;
    bool setIntensity(float intensity) override;
    // Red, green and blue are taken; alpha is ignored.
    bool setLightColor(VtMediaLib::Color const& color) override;
    bool setDarkColor(VtMediaLib::Color const& color) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_desaturation = 1.0f;
    float m_intensity = 1.0f;
    ProgramVector m_lightColor{};
    ProgramVector m_darkColor{};
};

} // namespace VtRenderLib
