// Premultiplies (type 1) or unpremultiplies (type -1) each texel, or copies it (type 0).
// Owned by the shader factory of one context.
#pragma once

#include "rendering/shaders/AlphaMultiplyShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class AlphaMultiplyShaderARB : public AlphaMultiplyShader, public ShaderARB {
public:
    AlphaMultiplyShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override { m_multiplyType = 0.0f; }
    // 1, 0 or -1; anything else is refused.
    bool setAlphaMultiply(int type) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_multiplyType = 0.0f;
};

} // namespace VtRenderLib
