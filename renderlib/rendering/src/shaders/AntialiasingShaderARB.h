// The antialiasing shader: a vertex program that tells the fragment program how far a vertex
// lies across the image and whether the quad is turned, and a fragment program that fades the
// outermost edge of turned quads. Owned by the shader factory of one context.
#pragma once

#include "rendering/shaders/AntialiasingShader.h"
#include "rendering/shaders/ShaderARB.h"

#include <memory>

namespace VtRenderLib {

class AntialiasingShaderARB : public AntialiasingShader, public ShaderARB {
public:
    AntialiasingShaderARB();

    void bind() override;
    void unbind() override;
    bool hasVertexProgram() const override { return true; }
    bool hasFragmentProgram() const override { return true; }
    void restoreDefaultParameters() override;
    // The lower left corner of the image in texels; always accepted.
    bool setTextureCoordinateOffset(int x, int y) override;
    bool setColourAdjustment(float saturation, float contrast, float brightness, bool opaque,
                             bool texelForPixel) override;
    bool adjustsColours() override;

    GLuint programID() const override { return m_fragmentProgram.id(); }
    GLuint vertexProgramID() const { return m_vertexProgram.id(); }

private:
    // The adjusted program for the adjustment set now.
    ARBProgram& adjustedProgram();

    ARBProgram m_vertexProgram;
    ARBProgram m_fragmentProgram;
    // The adjusted drawing's fragment programs, for any texture and for opaque ones, weighing four
    // texels and (from index 2) reading one; built by the first adjustsColours.
    std::unique_ptr<ARBProgram> m_adjustedPrograms[4];
    int m_offsetX = 0;
    int m_offsetY = 0;
    bool m_adjusting = false;
    bool m_opaque = false;
    bool m_texelForPixel = false;
    float m_adjustment[3] = {0.5f, 0.5f, 0.5f};
    // The texture's filters while the adjusted program draws, put back at unbind.
    GLint m_savedFilters[2] = {0, 0};
    bool m_filtersSaved = false;
};

} // namespace VtRenderLib
