// The antialiasing shader: a vertex program that tells the fragment program how far a vertex
// lies across the image and whether the quad is turned, and a fragment program that fades the
// outermost edge of turned quads. Owned by the shader factory of one context.
#pragma once

#include "rendering/shaders/AntialiasingShader.h"
#include "rendering/shaders/ShaderARB.h"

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

    GLuint programID() const override { return m_fragmentProgram.id(); }
    GLuint vertexProgramID() const { return m_vertexProgram.id(); }

private:
    ARBProgram m_vertexProgram;
    ARBProgram m_fragmentProgram;
    int m_offsetX = 0;
    int m_offsetY = 0;
};

} // namespace VtRenderLib
