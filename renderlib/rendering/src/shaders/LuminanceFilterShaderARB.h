// The bright pass of the glow: clamp((texel - low) / (high - low), 0, 1) on every channel.
// Owned by the shader factory of one context.
#pragma once

#include "rendering/shaders/LuminanceFilterShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class LuminanceFilterShaderARB : public LuminanceFilterShader, public ShaderARB {
public:
    LuminanceFilterShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    // Accepted when 0 <= low <= high <= 1.
    bool setFilterBand(float low, float high) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_low = 0.0f;
    float m_high = 1.0f;
};

} // namespace VtRenderLib
