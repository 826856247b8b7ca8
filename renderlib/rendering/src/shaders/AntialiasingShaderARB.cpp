#include "rendering/shaders/AntialiasingShaderARB.h"

namespace VtRenderLib {

namespace {

// Texture coordinate set 1: the vertex's place across the image, 0 to 1 (clamped per vertex).
// Set 2: per axis 1 when the quad is upright in that axis, 0 when it is turned. A column of the
// transform whose mixed part, over the column's length, has a fractional part inside
// [0.001, 0.999] marks a turn that is not a multiple of a right angle.
char const* const kVertexProgram = R"(!!ARBvp1.0
#program antialiasingVertex
#semantic _textureOffset : C0
PARAM mvp[4] = { state.matrix.mvp };
PARAM mvpT[4] = { state.matrix.mvp.transpose };
PARAM offset = program.local[0];
TEMP n, a, len, turned;
DP4 result.position.x, mvp[0], vertex.position;
DP4 result.position.y, mvp[1], vertex.position;
DP4 result.position.z, mvp[2], vertex.position;
DP4 result.position.w, mvp[3], vertex.position;
MOV result.color, vertex.color;
MOV result.texcoord[0], vertex.texcoord[0];
SUB n, vertex.texcoord[0], offset;
MAX n, n, 0.0;
MIN n, n, 1.0;
MOV n.zw, 0.0;
MOV result.texcoord[1], n;
DP4 len.x, mvpT[0], mvpT[0];
DP4 len.y, mvpT[1], mvpT[1];
RSQ len.x, len.x;
RSQ len.y, len.y;
ADD a.y, mvpT[0].y, mvpT[0].z;
MUL a.y, a.y, len.x;
ADD a.x, mvpT[1].x, mvpT[1].z;
MUL a.x, a.x, len.y;
FRC a, a;
SGE turned, a, 0.001;
SGE n, 0.999, a;
MUL turned, turned, n;
SUB turned, 1.0, turned;
MOV turned.zw, 0.0;
MOV result.texcoord[2], turned;
END
)";

char const* const kFragmentProgram = R"(!!ARBfp1.0
#program antialiasingFragment
#semantic _texture : TEXUNIT0
TEMP s, t, f;
MUL s.x, fragment.texcoord[1].x, 3.14159265;
SIN s.x, s.x;
MUL s.y, fragment.texcoord[1].y, 3.14159265;
SIN s.y, s.y;
MUL s.xy, s, 100.0;
MIN s.xy, s, 1.0;
ADD s.xy, s, fragment.texcoord[2];
MIN f.x, s.x, s.y;
MIN f.x, f.x, fragment.color.w;
TEX t, fragment.texcoord[0], texture[0], RECT;
MUL result.color, t, f.x;
END
)";

} // namespace

AntialiasingShaderARB::AntialiasingShaderARB()
    : m_vertexProgram(GL_VERTEX_PROGRAM_ARB, kVertexProgram),
      m_fragmentProgram(GL_FRAGMENT_PROGRAM_ARB, kFragmentProgram) {}

void AntialiasingShaderARB::bind() {
    if (m_vertexProgram.id() == 0 || m_fragmentProgram.id() == 0)
        return;
    m_vertexProgram.bind({{static_cast<float>(m_offsetX), static_cast<float>(m_offsetY), 0.0f, 0.0f}});
    m_fragmentProgram.bind({});
}

void AntialiasingShaderARB::unbind() {
    if (m_fragmentProgram.id() != 0)
        m_fragmentProgram.unbind();
    if (m_vertexProgram.id() != 0)
        m_vertexProgram.unbind();
}

void AntialiasingShaderARB::restoreDefaultParameters() {
    m_offsetX = 0;
    m_offsetY = 0;
}

bool AntialiasingShaderARB::setTextureCoordinateOffset(int x, int y) {
    m_offsetX = x;
    m_offsetY = y;
    return true;
}

} // namespace VtRenderLib
