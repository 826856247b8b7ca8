// The ring pass of the magnifying lens: an inner shadow inside the radius, a border ring of the
// border width whose outer 3 texels fade into the picture, and the picture beyond.
// Owned by the shader factory.
#pragma once

#include "rendering/shaders/CursorMagnifyShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class CursorMagnifyShaderARB : public CursorMagnifyShader, public ShaderARB {
public:
    CursorMagnifyShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setRadius(float radius) override;
    bool setLocation(VtMediaLib::Point const& location) override;
    // 0 to 100: the part of the radius, from the rim inwards, that the shadow covers.
    bool setShadowPercentage(float percentage) override;
    bool setBorderWidth(float width) override;
    bool setBorderColor(VtMediaLib::Color const& color) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_radius = 220.0f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    float m_borderWidth = 3.0f;
    float m_shadowPercentage = 5.0f;
    ProgramVector m_borderColor{};
};

} // namespace VtRenderLib
