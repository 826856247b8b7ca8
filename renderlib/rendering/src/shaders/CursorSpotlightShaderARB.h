// Darkens and desaturates the picture outside a circle around the cursor, with a soft ring
// between the fade radius and the radius. Owned by the shader factory.
#pragma once

#include "rendering/shaders/CursorSpotlightShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class CursorSpotlightShaderARB : public CursorSpotlightShader, public ShaderARB {
public:
    CursorSpotlightShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setRadius(float radius) override;
    bool setBlur(float blur) override;
    bool setLocation(VtMediaLib::Point const& location) override;
    // Stores 1 - opacity: how far the background is covered by its colour.
    bool setBackgroundOpacity(float opacity) override;
    bool setBackgroundSaturation(float saturation) override;
    bool setBackgroundColor(VtMediaLib::Color const& color) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_radius = 220.0f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    ProgramVector m_backgroundColor{};
    float m_blur = 0.1f;
    float m_backgroundCover = 0.5f;
    float m_backgroundSaturation = 0.0f;
};

} // namespace VtRenderLib
