// The glow's composite: the blurred bright part (texture unit 0) screened over the clip
// (texture unit 1) inside the source rectangle, the glow alone outside it. Owned by the factory.
#pragma once

#include "rendering/shaders/BloomShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class BloomShaderARB : public BloomShader, public ShaderARB {
public:
    BloomShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setSourceRect(float minX, float minY, float maxX, float maxY) override;
    // 1 or more: texels of the clip per texel of the framebuffer.
    bool setSourceScale(float scale) override;
    bool setSourceIntensity(float intensity) override;
    bool setSourceSaturation(float saturation) override;
    bool setBloomIntensity(float intensity) override;
    bool setBloomSaturation(float saturation) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_sourceIntensity = 1.0f;
    float m_sourceSaturation = 1.0f;
    float m_bloomIntensity = 1.0f;
    float m_bloomSaturation = 1.0f;
    ProgramVector m_sourceRect{};
    float m_sourceScale = 1.0f;
};

} // namespace VtRenderLib
