// The chroma key: distances to the key in the BT.601 chroma plane (or in RGB for a grey key),
// a soft band between the tolerance and softness edges, spill suppression and defringing.
// Owned by the shader factory.
#pragma once

#include "rendering/shaders/ChromaKeyShader.h"
#include "rendering/shaders/ShaderARB.h"

namespace VtRenderLib {

class ChromaKeyShaderARB : public ChromaKeyShader, public ShaderARB {
public:
    ChromaKeyShaderARB();

    void bind() override;
    void unbind() override { m_program.unbind(); }
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_program.id() != 0; }
    void restoreDefaultParameters() override;
    bool setTolerance(float tolerance) override;
    bool setSoftness(float softness) override;
    bool setColorCompensation(float compensation) override;
    bool setDefringe(float defringe) override;
    bool setColor(VtMediaLib::Color const& color) override;
    bool setInvertEffect(bool invert) override;

    // The derived edges, in the distance measure of the current key.
    float toleranceEdge() const { return m_toleranceEdge; }
    float softnessEdge() const { return m_softnessEdge; }
    float compensationEdge() const { return m_compensationEdge; }
    GLuint programID() const override { return m_program.id(); }

private:
    void updateEdges();
    // Stores a setting that moves the key's edges; a value out of its range changes nothing.
    bool storeEdgeSetting(float& setting, bool inRange, float value);

    ARBProgram m_program;
    float m_keyRed = 0.0f, m_keyGreen = 1.0f, m_keyBlue = 0.0f;
    float m_tolerance = 0.0f;
    float m_softness = 0.0f;
    float m_compensation = 0.0f;
    float m_defringe = 0.0f;
    float m_keyY = 0.0f, m_keyU = 0.0f, m_keyV = 0.0f;
    float m_toleranceEdge = 0.0f;
    float m_softnessEdge = 0.0f;
    float m_compensationEdge = 0.0f;
    float m_defringeValue = 0.0f;
    float m_invert = 0.0f;
    float m_greyKey = 0.0f;
};

} // namespace VtRenderLib
