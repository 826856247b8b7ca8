// A lit water ripple whose front P spreads from the click. The frequency (0 to 1) becomes 1 to
// 10 waves and the progress the front P when bound. Owned by the shader factory.
#pragma once

#include "rendering/shaders/ClickRippleShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class ClickRippleShaderARB : public ClickRippleShader, public ShaderARB {
public:
    ClickRippleShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setRippleLocation(VtMediaLib::Point const& location) override;
    bool setRippleRadius(float radius) override;
    // Above 0 up to 1.
    bool setRippleFrequency(float frequency) override;
    // Above 0 up to 1.
    bool setRippleIntensity(float intensity) override;
    // Above -1 up to 1.
    bool setRippleProgress(float progress) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_radius = 50.0f;
    float m_frequency = 0.75f;
    float m_intensity = 0.16667f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    float m_progress = 0.0f;
};

} // namespace VtRenderLib
