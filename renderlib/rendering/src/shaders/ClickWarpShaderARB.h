// A lit bulge of the picture inside the radius whose strength K follows the click's progress.
// Owned by the shader factory.
#pragma once

#include "rendering/shaders/ClickWarpShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class ClickWarpShaderARB : public ClickWarpShader, public ShaderARB {
public:
    ClickWarpShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setWarpLocation(VtMediaLib::Point const& location) override;
    // Up to 800 texels.
    bool setWarpRadius(float radius) override;
    // Up to 1.
    bool setWarpIntensity(float intensity) override;
    // -1 to 1.
    bool setWarpProgress(float progress) override;

    // (0.5 x intensity + 0.5) x (g - 1), g = |progress| before the click and 1.4 |progress| after.
    float strength() const;
    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_radius = 3.0f;
    float m_intensity = 0.1f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    float m_progress = 0.0f;
};

} // namespace VtRenderLib
