// Saturation, contrast and brightness, each set as a position 0 to 1 and turned into the
// program's factors when bound: saturation 0 to 2, contrast 0.25 to 4, brightness -1 to +1.
// Owned by the shader factory.
#pragma once

#include "rendering/shaders/ColorAdjustmentShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

// Whether a value is a position the setters take: 0 to 1.
bool isColourAdjustmentPosition(float value);

// The program's factors for the positions of saturation, contrast and brightness.
struct ColourAdjustmentFactors {
    float saturation;
    float contrast;
    float brightness;
};
ColourAdjustmentFactors colourAdjustmentFactors(float saturation, float contrast, float brightness);

class ColorAdjustmentShaderARB : public ColorAdjustmentShader, public ShaderARB {
public:
    ColorAdjustmentShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setSaturation(float position) override;
    bool setContrast(float position) override;
    bool setBrightness(float position) override;

    GLuint programID() const override { return m_program.id(); }

private:
    ARBProgram m_program;
    float m_saturation = 0.5f;
    float m_contrast = 0.5f;
    float m_brightness = 0.5f;
};

} // namespace VtRenderLib
