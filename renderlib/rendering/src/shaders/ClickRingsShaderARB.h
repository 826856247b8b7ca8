// A ring of the line width at the radius around a click, with soft edges. Owned by the factory.
#pragma once

#include "rendering/shaders/ClickRingsShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class ClickRingsShaderARB : public ClickRingsShader, public ShaderARB {
public:
    ClickRingsShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setRingsLocation(VtMediaLib::Point const& location) override;
    bool setRingsRadius(float radius) override;
    bool setRingsLineWidth(float width) override;
    bool setRingsColorAndOpacity(VtMediaLib::Color const& color) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_radius = 50.0f;
    float m_lineWidth = 0.5f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    ProgramVector m_color{};
};

} // namespace VtRenderLib
