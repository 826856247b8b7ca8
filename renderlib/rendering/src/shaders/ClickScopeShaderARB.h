// A telescope sight: a ring at the radius and a cross of bars half the line width wide.
// Owned by the shader factory.
#pragma once

#include "rendering/shaders/ClickScopeShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class ClickScopeShaderARB : public ClickScopeShader, public ShaderARB {
public:
    ClickScopeShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setScopeLocation(VtMediaLib::Point const& location) override;
    // Up to 800 texels.
    bool setScopeRadius(float radius) override;
    // Above 0 up to 20.
    bool setScopeLineWidth(float width) override;
    // 0 to 1: the colour's alpha.
    bool setScopeOpacity(float opacity) override;
    bool setScopeColor(VtMediaLib::Color const& color) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_radius = 75.0f;
    float m_lineWidth = 6.0f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    ProgramVector m_color{};
};

} // namespace VtRenderLib
