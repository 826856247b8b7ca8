/*
 * Runs the ARB shader factory against a real GL driver. The tests cover the programs it builds,
 * the reuse and reset of shaders between fetches, the deletion of programs with the factory, the
 * generic shader with its text parser, and the refusal to work without a context or a needed
 * extension. Most of them share a fixture that owns a factory inside the base fixture's context.
 * Programs are compared by their GL names, and driver complaints are read from captured stderr.
 * Tests that provoke GL errors must drain them before they end.
 */
#include "ShaderTestSupport.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/shaders/ARBShaders.h"
#include "rendering/shaders/AlphaMultiplyShader.h"
#include "rendering/shaders/AntialiasingShaderARB.h"
#include "rendering/shaders/BloomShader.h"
#include "rendering/shaders/BlurShader.h"
#include "rendering/shaders/BlurShaderARB.h"
#include "rendering/shaders/ChromaKeyShader.h"
#include "rendering/shaders/ClickRingsShader.h"
#include "rendering/shaders/ClickRippleShader.h"
#include "rendering/shaders/ClickScopeShader.h"
#include "rendering/shaders/ClickTargetShader.h"
#include "rendering/shaders/ClickWarpShader.h"
#include "rendering/shaders/ColorAdjustmentShader.h"
#include "rendering/shaders/ColorMatrixShader.h"
#include "rendering/shaders/ColorizeShader.h"
#include "rendering/shaders/CursorHighlightShader.h"
#include "rendering/shaders/CursorMagnifyShader.h"
#include "rendering/shaders/CursorSpotlightShader.h"
#include "rendering/shaders/GenericShader.h"
#include "rendering/shaders/GenericShaderARB.h"
#include "rendering/shaders/LuminanceFilterShader.h"
#include "rendering/shaders/SepiaShader.h"
#include "rendering/shaders/ShaderARB.h"

#include <cstdlib>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace VtRenderLib;
using VtRenderLibTest::GlTest;

// Gives each test a fresh factory whose lifetime lies strictly inside that of the base fixture's
// GL setup.
class ShadersTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // Must follow the base SetUp, because createARBShaders throws when no context is current.
        m_shaders = Shaders::createARBShaders();
    }
    void TearDown() override {
        // Must precede the base TearDown: the factory deletes its programs when destroyed. Left to
        // the member's own destructor, that would happen after the base had torn down.
        m_shaders.reset();
        GlTest::TearDown();
    }

    std::unique_ptr<Shaders> m_shaders;
};

// The built-in shaders as one list, so tests can loop over them. Failure messages give the index:
// accessor 0 is antialiasing and 18 is sepia. The list is kept by hand, so a new accessor on
// Shaders goes untested here until it is added.
std::vector<std::function<Shader*(Shaders&)>> const& accessors() {
    static std::vector<std::function<Shader*(Shaders&)>> const list = {
        [](Shaders& s) -> Shader* { return s.antialiasingShader(); },
        [](Shaders& s) -> Shader* { return s.alphaMultiplyShader(); },
        [](Shaders& s) -> Shader* { return s.cursorHighlightShader(); },
        [](Shaders& s) -> Shader* { return s.cursorSpotlightShader(); },
        [](Shaders& s) -> Shader* { return s.cursorMagnifyShader(); },
        [](Shaders& s) -> Shader* { return s.clickRingsShader(); },
        [](Shaders& s) -> Shader* { return s.clickRippleShader(); },
        [](Shaders& s) -> Shader* { return s.clickScopeShader(); },
        [](Shaders& s) -> Shader* { return s.clickTargetShader(); },
        [](Shaders& s) -> Shader* { return s.clickWarpShader(); },
        [](Shaders& s) -> Shader* { return s.blurHorzShader(); },
        [](Shaders& s) -> Shader* { return s.blurVertShader(); },
        [](Shaders& s) -> Shader* { return s.luminanceFilterShader(); },
        [](Shaders& s) -> Shader* { return s.colorAdjustmentShader(); },
        [](Shaders& s) -> Shader* { return s.colorMatrixShader(); },
        [](Shaders& s) -> Shader* { return s.colorizeShader(); },
        [](Shaders& s) -> Shader* { return s.chromaKeyShader(); },
        [](Shaders& s) -> Shader* { return s.bloomShader(); },
        [](Shaders& s) -> Shader* { return s.sepiaShader(); },
    };
    return list;
}

// Returns 0 both for a null pointer and for a shader that is not a ShaderARB. GL never hands out 0
// as a program name, so callers can treat it as "no program".
GLuint programOf(Shader* shader) {
    auto* arb = dynamic_cast<ShaderARB*>(shader);
    return arb ? arb->programID() : 0;
}

TEST_F(ShadersTest, EveryProgramIsAcceptedByTheDriver) {
    ::testing::internal::CaptureStderr();
    std::vector<GLuint> programs;
    for (auto const& fetch : accessors())
        programs.push_back(programOf(fetch(*m_shaders)));
    auto sketch = m_shaders->genericShader("anything");
    std::string const printed = ::testing::internal::GetCapturedStderr();
    // setupARBProgram writes the driver's complaint to stderr, so any text captured during the
    // fetches fails the test and shows the reason.
    EXPECT_EQ(printed, "");
    for (size_t i = 0; i < programs.size(); ++i) {
        EXPECT_NE(programs[i], 0u) << "accessor " << i;
        EXPECT_TRUE(glIsProgramARB(programs[i])) << "accessor " << i;
    }
    ASSERT_NE(sketch, nullptr);
    EXPECT_TRUE(glIsProgramARB(programOf(sketch.get())));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShadersTest, EachFetchGivesTheSameShaderResetWithoutCompiling) {
    BlurShader* first = m_shaders->blurHorzShader();
    // Moves the radius off its default so that the second fetch has something to reset.
    ASSERT_TRUE(first->setBlurRadius(0.1f));
    GLuint const program = programOf(first);

    GLuint before = 0;
    // Asks for one name before the fetch and one after it. With names handed out in sequence, 20
    // is followed by 21 if the fetch made nothing, and by 22 if it made one program in between.
    glGenProgramsARB(1, &before);
    BlurShader* second = m_shaders->blurHorzShader();
    GLuint after = 0;
    glGenProgramsARB(1, &after);

    EXPECT_EQ(second, first);
    EXPECT_EQ(programOf(second), program);
    // The 0.1 set above is gone: fetching restored the default of 0.75.
    EXPECT_EQ(static_cast<BlurShaderARB*>(second)->blurRadius(), 0.75f);
    // No program object was made between the two names we asked for.
    EXPECT_EQ(after, before + 1);
    glDeleteProgramsARB(1, &before);
    glDeleteProgramsARB(1, &after);
}

TEST_F(ShadersTest, DestroyingTheFactoryDeletesEveryProgramItBuilt) {
    std::vector<GLuint> programs;
    for (auto const& fetch : accessors())
        programs.push_back(programOf(fetch(*m_shaders)));
    // This shader has a vertex program besides the one programOf reports, so its name is collected
    // separately. It has to be read now, since the shader dies with the factory.
    GLuint const vertexProgram =
        static_cast<AntialiasingShaderARB*>(dynamic_cast<ShaderARB*>(m_shaders->antialiasingShader()))
            ->vertexProgramID();
    // The context outlives this reset, so GL can still be asked about the old names. The later
    // reset in TearDown then finds an empty pointer and does nothing.
    m_shaders.reset();
    for (GLuint p : programs)
        EXPECT_FALSE(glIsProgramARB(p)) << p;
    EXPECT_FALSE(glIsProgramARB(vertexProgram));
}

TEST_F(ShadersTest, GenericShaderIsANewSketchWithItsIntensity) {
    // The argument does not choose the effect: "Whatever" still yields the shader named "Sketch",
    // and an empty string yields a shader too.
    auto a = m_shaders->genericShader("Whatever");
    auto b = m_shaders->genericShader("");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(programOf(a.get()), programOf(b.get()));
    EXPECT_EQ(a->shaderName(), "Sketch");
    EXPECT_EQ(a->fragmentParameters(), (GenericShader::ParameterMap{{"intensity", 0.5f}}));
    // Both a value out of range and an unknown name are refused. The value 0.25 is then accepted,
    // and restoring the defaults brings back 0.5.
    EXPECT_FALSE(a->setFragmentParamValue("intensity", 1.5f));
    EXPECT_FALSE(a->setFragmentParamValue("unknown", 0.3f));
    EXPECT_TRUE(a->setFragmentParamValue("intensity", 0.25f));
    EXPECT_EQ(a->fragmentParameters().at("intensity"), 0.25f);
    a->restoreDefaultParameters();
    EXPECT_EQ(a->fragmentParameters().at("intensity"), 0.5f);
}

using GenericShaderText = GlTest;

TEST_F(GenericShaderText, NameAndParametersComeFromTheCommentLines) {
    struct Case {
        char const* text;
        bool loads;
        char const* name;
        std::vector<std::string> parameters;
    };
    // The name is what stands between "generic" and "Fragment" on the program line, so
    // "genericBlotFragment" gives "Blot". An empty name, a missing suffix, a name on the next line
    // or a line without its newline makes loading fail. Parameters are the semantics bound to a C
    // register: "_b : C1" becomes "b" without its underscore, and the TEXUNIT0 entry is left out.
    // They come back as a, b although the text lists _b first.
    Case const cases[] = {
        {"#program genericBlotFragment\n#semantic _b : C1\n#semantic a : C0\n#semantic t : TEXUNIT0\n",
         true,
         "Blot",
         {"a", "b"}},
        {"#program genericFragment\n", false, "", {}},
        {"#program genericBlot\n", false, "", {}},
        {"#program\n genericBlotFragment\n", false, "", {}},
        {"#program genericBlotFragment", false, "", {}},
        {"no program line\n", false, "", {}},
        // A " : C" on a later line does not belong to the semantic line.
        {"#program genericXFragment\n#semantic tex\n#semantic k : C0\n", true, "X", {"k"}},
    };
    for (Case const& c : cases) {
        GenericShaderARB shader;
        // A text that loads is compiled: only the comment lines matter here, so the program
        // object may hold a rejected program.
        ::testing::internal::CaptureStderr();
        bool const loaded = shader.loadGenericEffect(c.text);
        ::testing::internal::GetCapturedStderr();
        // glGetError clears one recorded error per call, so it is repeated until none is left to
        // leak into the next case.
        while (glGetError() != GL_NO_ERROR) {
        }
        EXPECT_EQ(loaded, c.loads) << c.text;
        if (!loaded)
            continue;
        EXPECT_EQ(shader.shaderName(), c.name) << c.text;
        std::vector<std::string> names;
        for (auto const& p : shader.fragmentParameters())
            names.push_back(p.first);
        EXPECT_EQ(names, c.parameters) << c.text;
    }
}

TEST_F(ShadersTest, ARejectedProgramPrintsWhereTheDriverStopped) {
    ::testing::internal::CaptureStderr();
    GLuint program = 0;
    // Counted from 0, offset 17 is the semicolon that ends the TEMP line, and BOGUS starts at 19.
    // Any edit to the text before that point changes the position expected below.
    ShaderARB::setupARBProgram(program, GL_FRAGMENT_PROGRAM_ARB,
                               "!!ARBfp1.0\nTEMP t;\nBOGUS t, t;\nMOV result.color, t;\nEND\n");
    std::string const printed = ::testing::internal::GetCapturedStderr();
    // The program name is kept even though the driver rejected the text, so the test has to delete
    // it itself.
    EXPECT_NE(program, 0u);
    EXPECT_THAT(printed, ::testing::StartsWith("Veltrano [error] Program error at position: 17: "));
    // The compared length is that of the prefix plus a newline, so this holds only if the driver's
    // own message follows the position.
    EXPECT_GT(printed.size(), std::string("Veltrano [error] Program error at position: 17: \n").size());
    while (glGetError() != GL_NO_ERROR) {
    }
    glDeleteProgramsARB(1, &program);
}

// Uses plain TEST, not the GL fixture, so no context is made for it. The two factories differ: the
// ARB one throws, while the Cg one returns null.
TEST(ShadersWithoutContext, FactoryNeedsACurrentContext) {
    try {
        Shaders::createARBShaders();
        ADD_FAILURE() << "made a factory without a context";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "ARB shaders not supported");
    }
    EXPECT_EQ(Shaders::createCgShaders(), nullptr);
}

// The driver reads its extension override once per process, so the case runs in a process of its
// own that sets it before making its context.
void makeFactoryWithoutFragmentShaders() {
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_fragment_shader", 1);
    auto context = EmptyOpenGLContext::create();
    // The exit code names the outcome: 0 for the expected refusal, 1 for a factory that was made
    // anyway, 2 for no context, and 3 for a missing vertex extension.
    if (!context)
        std::exit(2);
    ScopedCglContextLockAndMakeCurrent current(context->cglContextObj());
    auto const* extensions = reinterpret_cast<char const*>(glGetString(GL_EXTENSIONS));
    std::string const list = extensions ? extensions : "";
    if (list.find("GL_ARB_vertex_shader") == std::string::npos)
        std::exit(3); // the vertex extension must still be there for the case to mean something
    try {
        Shaders::createARBShaders();
    } catch (VtRenderLibException const& e) {
        // The parent process matches its expected text against this stderr output.
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(0);
    }
    std::exit(1);
}

TEST(ShadersOnDriver, RefusedWithoutTheFragmentShaderExtension) {
    // The threadsafe style starts the test binary anew for the child. A merely forked child would
    // inherit a driver that may already have read its override in an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(makeFactoryWithoutFragmentShaders(), ::testing::ExitedWithCode(0),
                "ARB shaders not supported");
}

} // namespace
