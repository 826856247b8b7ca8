// One direction of the separable Gaussian blur: eleven taps one texel apart whose weights come
// from the radius (0 to 1; sigma = radius x 100 / 6). BlurHShaderARB and BlurVShaderARB pick the
// direction. Owned by the shader factory of one context.
#pragma once

#include "rendering/shaders/BlurShader.h"
#include "rendering/shaders/ShaderARB.h"

#include <array>

namespace VtRenderLib {

class BlurShaderARB : public BlurShader, public ShaderARB {
public:
    enum Direction { kHorizontal = 1, kVertical = 2 };
    using Weights = std::array<float, 6>;

    explicit BlurShaderARB(Direction direction);

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setBlurRadius(float radius) override;

    float blurRadius() const { return m_radius; }
    Weights const& weights() const { return m_weights; }
    GLuint programID() const override { return m_program.id(); }

    // w0 for the centre tap, w1 to w5 for the taps at +-1 to +-5; they sum to 1 over eleven taps.
    static Weights calculateWeights(float radius);

private:
    ARBProgram m_program;
    float m_radius;
    Weights m_weights;
};

class BlurHShaderARB : public BlurShaderARB {
public:
    BlurHShaderARB() : BlurShaderARB(kHorizontal) {}
};

class BlurVShaderARB : public BlurShaderARB {
public:
    BlurVShaderARB() : BlurShaderARB(kVertical) {}
};

} // namespace VtRenderLib
