#include "rendering/shaders/AntialiasingShaderARB.h"

#include "rendering/shaders/ARBProgramPieces.h"
#include "rendering/shaders/ColorAdjustmentShaderARB.h"

#include <string>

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

std::string const& fragmentProgramText() {
    static std::string const text = "!!ARBfp1.0\n"
                                    "#program antialiasingFragment\n"
                                    "#semantic _texture : TEXUNIT0\n"
                                    "TEMP t;\n" +
                                    ARBProgramPieces::edgeFade() +
                                    "TEX t, fragment.texcoord[0], texture[0], RECT;\n"
                                    "MUL result.color, t, f.x;\n"
                                    "END\n";
    return text;
}

// The texel at (x, y) of the texture as the colour adjustment stores it: adjusted, alpha put back,
// clamped and rounded to 8 bits; into out (a TEMP). Reads at the centre of the texel whose lower
// left corner is the coordinate. Texels of full alpha need no alpha taken out and put back.
std::string adjustedTexel(std::string const& out, std::string const& x, std::string const& y, bool opaque) {
    std::string text = "MOV at, corner;\n"
                       "ADD at.x, at.x, " +
                       x + ";\n" + "ADD at.y, at.y, " + y + ";\n" + "TEX t, at, texture[0], RECT;\n";
    if (opaque) {
        text += ARBProgramPieces::colourAdjustment("t") + "MOV_SAT " + out + ".xyz, t;\n" + "MOV " + out +
                ".w, 1.0;\n";
    } else {
        text += ARBProgramPieces::unpremultiplied("c", "t") + ARBProgramPieces::colourAdjustment("c") +
                "MUL " + out + ".xyz, c, t.w;\n" + "MOV " + out + ".w, t.w;\n" + "MOV_SAT " + out + ", " +
                out + ";\n";
    }
    return text + "MAD " + out + ", " + out + ", 255.0, 0.5;\n" + "FLR " + out + ", " + out + ";\n" + "MUL " +
           out + ", " + out + ", 0.0039215686274509803;\n";
}

// The four texels a linear filter weighs at the fragment's coordinate, each adjusted on its own and
// weighed as the filter weighs them, the coordinate taken to the nearest 256th of a texel: the
// linear filter of the adjusted picture, clamped at its edges as the picture is (the texture's edge
// texels stand beyond them). Where every fragment's centre is a texel's centre the filter gives that
// texel alone, and so does a single read.
std::string adjustedFragmentProgramText(bool opaque, bool texelForPixel) {
    std::string const texels =
        texelForPixel
            ? "FLR corner, fragment.texcoord[0];\n"
              "ADD corner, corner, 0.5;\n" +
                  adjustedTexel("t", "0.0", "0.0", opaque)
            : "SUB p, fragment.texcoord[0], 0.5;\n"
              "MAD p, p, 256.0, 0.5;\n"
              "FLR p, p;\n"
              "MUL p, p, 0.00390625;\n"
              "FLR corner, p;\n"
              "SUB weight, p, corner;\n"
              "ADD corner, corner, 0.5;\n" +
                  adjustedTexel("a", "0.0", "0.0", opaque) + adjustedTexel("b", "1.0", "0.0", opaque) +
                  "LRP lower, weight.x, b, a;\n" + adjustedTexel("a", "0.0", "1.0", opaque) +
                  adjustedTexel("b", "1.0", "1.0", opaque) + "LRP upper, weight.x, b, a;\n" +
                  "LRP t, weight.y, upper, lower;\n";
    return std::string("!!ARBfp1.0\n"
                       "#program adjustedAntialiasingFragment\n"
                       "#semantic _saturation : C0\n"
                       "#semantic _contrast : C1\n"
                       "#semantic _brightness : C2\n"
                       "#semantic _texture : TEXUNIT0\n"
                       "PARAM saturation = program.local[0];\n"
                       "PARAM contrast = program.local[1];\n"
                       "PARAM brightness = program.local[2];\n"
                       "PARAM luma = {0.2126, 0.7152, 0.0722, 0.0};\n"
                       "TEMP t, c, inv, lum, p, corner, weight, at, a, b, lower, upper;\n") +
           ARBProgramPieces::edgeFade() + texels +
           "MUL result.color, t, f.x;\n"
           "END\n";
}

} // namespace

AntialiasingShaderARB::AntialiasingShaderARB()
    : m_vertexProgram(GL_VERTEX_PROGRAM_ARB, kVertexProgram),
      m_fragmentProgram(GL_FRAGMENT_PROGRAM_ARB, fragmentProgramText().c_str()) {}

void AntialiasingShaderARB::bind() {
    if (m_vertexProgram.id() == 0 || m_fragmentProgram.id() == 0)
        return;
    bool const adjusting = m_adjusting && adjustsColours();
    m_vertexProgram.bind({{static_cast<float>(m_offsetX), static_cast<float>(m_offsetY), 0.0f, 0.0f}});
    if (!adjusting) {
        m_fragmentProgram.bind({});
        return;
    }
    // The program weighs the texels itself: each read must give one texel as it is.
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, &m_savedFilters[0]);
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, &m_savedFilters[1]);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_filtersSaved = true;
    ColourAdjustmentFactors const factors =
        colourAdjustmentFactors(m_adjustment[0], m_adjustment[1], m_adjustment[2]);
    adjustedProgram().bind({{factors.saturation, 0.0f, 0.0f, 0.0f},
                            {factors.contrast, 0.0f, 0.0f, 0.0f},
                            {factors.brightness, 0.0f, 0.0f, 0.0f}});
}

void AntialiasingShaderARB::unbind() {
    if (m_filtersSaved) {
        adjustedProgram().unbind();
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, m_savedFilters[0]);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, m_savedFilters[1]);
        m_filtersSaved = false;
    } else if (m_fragmentProgram.id() != 0) {
        m_fragmentProgram.unbind();
    }
    if (m_vertexProgram.id() != 0)
        m_vertexProgram.unbind();
}

void AntialiasingShaderARB::restoreDefaultParameters() {
    m_offsetX = 0;
    m_offsetY = 0;
    m_adjusting = false;
    m_opaque = false;
    m_texelForPixel = false;
    m_adjustment[0] = m_adjustment[1] = m_adjustment[2] = 0.5f;
}

bool AntialiasingShaderARB::setTextureCoordinateOffset(int x, int y) {
    m_offsetX = x;
    m_offsetY = y;
    return true;
}

bool AntialiasingShaderARB::setColourAdjustment(float saturation, float contrast, float brightness,
                                                bool opaque, bool texelForPixel) {
    float const positions[3] = {saturation, contrast, brightness};
    bool accepted = true;
    for (int i = 0; i < 3; ++i) {
        bool const position = isColourAdjustmentPosition(positions[i]);
        m_adjustment[i] = position ? positions[i] : 0.5f;
        accepted = accepted && position;
    }
    m_adjusting = true;
    m_opaque = opaque;
    m_texelForPixel = texelForPixel;
    return accepted;
}

ARBProgram& AntialiasingShaderARB::adjustedProgram() {
    return *m_adjustedPrograms[(m_opaque ? 1 : 0) + (m_texelForPixel ? 2 : 0)];
}

bool AntialiasingShaderARB::adjustsColours() {
    bool built = true;
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<ARBProgram>& program = m_adjustedPrograms[i];
        if (!program)
            program = std::make_unique<ARBProgram>(
                GL_FRAGMENT_PROGRAM_ARB, adjustedFragmentProgramText((i & 1) != 0, (i & 2) != 0).c_str());
        built = built && program->id() != 0;
    }
    return built;
}

} // namespace VtRenderLib
