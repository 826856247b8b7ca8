// A target at a click: a central disc and rings, each as wide as the line width and separated by
// gaps as wide. Owned by the shader factory.
#pragma once

#include "rendering/shaders/ClickTargetShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class ClickTargetShaderARB : public ClickTargetShader, public ShaderARB {
public:
    ClickTargetShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    // The opacity keeps its value: it has no default and every pass sets it.
    void restoreDefaultParameters() override;
    bool setTargetLocation(VtMediaLib::Point const& location) override;
    // 0 to 10 rings.
    bool setTargetLineCount(int count) override;
    // Up to 50 texels.
    bool setTargetLineWidth(int width) override;
    bool setTargetColor(VtMediaLib::Color const& color) override;
    bool setTargetOpacity(float opacity) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_lineCount = 3.0f;
    float m_lineWidth = 3.0f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    ProgramVector m_color{};
    float m_opacity = 1.0f;
};

} // namespace VtRenderLib
