// A 4 x 4 colour matrix plus a bias on the premultiplied texel; the identity by default.
// Owned by the shader factory.
#pragma once

#include "rendering/shaders/ColorMatrixShader.h"
#include "rendering/shaders/ShaderARB.h"

#include <array>

namespace VtRenderLib {

class ColorMatrixShaderARB : public ColorMatrixShader, public ShaderARB {
public:
    ColorMatrixShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    // Copies min(count, 4) values into the start of the vector; the rest keeps its values.
    bool setMatixVector(float const* values, int count, VectorPosition position) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    std::array<ProgramVector, 5> m_vectors{};
};

} // namespace VtRenderLib
