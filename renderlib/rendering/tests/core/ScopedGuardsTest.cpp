/*
 * Runs the scoped OpenGL state guards against a small offscreen target and checks the state each
 * one leaves when an exception ends its scope. throwingScope builds a guard, runs a body under it
 * and throws, so checks after the call see what the guard's destructor did. Bodies query the state
 * or draw and read a pixel back. Some guards restore the earlier state, while others leave a fixed
 * one, and the tests pin down which.
 */
#include "GlTestSupport.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedBlendFunction.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/ScopedPushPopMatrix.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtRenderLib;
using VtMediaLib::Color;
using VtRenderLibTest::readPixel;
using VtRenderLibTest::Rgba;

namespace {

struct DrawingFailed : std::runtime_error {
    DrawingFailed() : std::runtime_error("drawing failed") {}
};

// Runs the body inside the guard's scope and lets the body throw out of it.
template <typename Guard, typename... Args>
void throwingScope(std::function<void()> const& body, Args... args) {
    // Unwinding destroys the guard before the handler runs, so the caller finds the state already
    // put back. Only DrawingFailed is swallowed; any other exception from the body still reaches
    // the test.
    try {
        Guard const guard(args...);
        body();
        throw DrawingFailed();
    } catch (DrawingFailed const&) {
    }
}

bool enabled(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

std::array<float, 4> currentColor() {
    std::array<float, 4> c{};
    glGetFloatv(GL_CURRENT_COLOR, c.data());
    return c;
}

GLint integer(GLenum what) {
    // OpenGL leaves the variable untouched when a query fails, so -1 then shows up as a mismatch.
    GLint value = -1;
    glGetIntegerv(what, &value);
    return value;
}

// The corners are given at -1 and 1, so they cover the viewport only while the modelview and
// projection matrices are identity. The quad takes the current colour.
void fillWholeViewport() {
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
}

class ScopedGuardsTest : public VtRenderLibTest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        m_target.emplace(8, 8);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
        glViewport(0, 0, 8, 8);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        // Released here, after being unbound, because the fixture's own destructor would run only
        // after GlTest::TearDown. The optional likewise delays creation until GlTest::SetUp has
        // run.
        m_target.reset();
        GlTest::TearDown();
    }
    std::optional<VtRenderLibTest::PlainFramebuffer> m_target;
};

TEST_F(ScopedGuardsTest, CapabilityGuardsPutTheCapabilityBackWhenDrawingThrows) {
    for (bool const before : {false, true}) {
        before ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        throwingScope<ScopedEnableRestore>([] { EXPECT_TRUE(enabled(GL_BLEND)); }, GLenum{GL_BLEND});
        EXPECT_EQ(enabled(GL_BLEND), before);
        throwingScope<ScopedDisableRestore>([] { EXPECT_FALSE(enabled(GL_BLEND)); }, GLenum{GL_BLEND});
        EXPECT_EQ(enabled(GL_BLEND), before);
        // Unlike the two guards above, this one does not remember the earlier state: blending ends
        // up off even in the round that began with it on.
        throwingScope<ScopedEnableDisable>([] { EXPECT_TRUE(enabled(GL_BLEND)); }, GLenum{GL_BLEND});
        EXPECT_FALSE(enabled(GL_BLEND));
    }
}

TEST_F(ScopedGuardsTest, ColorGuardsPremultiplyOnlyTranslucentColoursAndRestoreThePreviousColour) {
    struct Case {
        Color color;
        bool premultiply;
        Rgba drawn;
    };
    // Premultiplying scales red by the alpha: 255 * 128 / 255 = 128. Without it red stays 255, and
    // at alpha 255 the factor is 1, so the last colour comes out unchanged even though
    // premultiplying is asked for.
    for (Case const& c : {Case{Color(255, 0, 0, 128), true, {128, 0, 0, 128}},
                          Case{Color(255, 0, 0, 128), false, {255, 0, 0, 128}},
                          Case{Color(10, 20, 30, 255), true, {10, 20, 30, 255}}}) {
        glColor4f(0, 1, 0, 1);
        throwingScope<ScopedColor>(
            [&] {
                fillWholeViewport();
                EXPECT_EQ(readPixel(4, 4), c.drawn);
            },
            c.color, c.premultiply);
        EXPECT_EQ(currentColor(), (std::array<float, 4>{0, 1, 0, 1}));
        // Drawing again proves that the restored colour is the one really used, not just the one
        // reported.
        fillWholeViewport();
        EXPECT_EQ(readPixel(4, 4), (Rgba{0, 255, 0, 255}));
    }

    glColor4f(0, 0, 1, 1);
    throwingScope<ScopedColor4f>(
        [] {
            fillWholeViewport();
            EXPECT_EQ(readPixel(4, 4), (Rgba{128, 128, 0, 128}));
        },
        1.0f, 1.0f, 0.0f, 128.0f / 255.0f, true);
    EXPECT_EQ(currentColor(), (std::array<float, 4>{0, 0, 1, 1}));
}

TEST_F(ScopedGuardsTest, BindTextureUnbindsAndDisablesButKeepsTheUnit) {
    VtRenderLibTest::PlainFramebuffer other(2, 2);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    throwingScope<ScopedBindTexture>(
        [&] {
            EXPECT_EQ(integer(GL_TEXTURE_BINDING_RECTANGLE_ARB), static_cast<GLint>(other.texture));
            EXPECT_TRUE(enabled(GL_TEXTURE_RECTANGLE_ARB));
        },
        GLenum{GL_TEXTURE_RECTANGLE_ARB}, other.texture, 1u);
    // The guard leaves unit 1 active, so code after it must select its own unit. Binding and
    // enable switch belong to a unit, so the next two checks look at unit 1 and unit 0 needs its
    // own check after switching back.
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_RECTANGLE_ARB), 0);
    EXPECT_FALSE(enabled(GL_TEXTURE_RECTANGLE_ARB));
    glActiveTexture(GL_TEXTURE0);
    // Nothing was left enabled on the unit that was active before.
    EXPECT_FALSE(enabled(GL_TEXTURE_RECTANGLE_ARB));
}

TEST_F(ScopedGuardsTest, BindFramebufferDrawsIntoTheGivenOneAndRebindsThePrevious) {
    VtRenderLibTest::PlainFramebuffer other(8, 8);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
    throwingScope<ScopedBindFramebuffer>(
        [] {
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        },
        other.framebuffer);
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(m_target->framebuffer));
    EXPECT_EQ(readPixel(1, 1), (Rgba{0, 0, 0, 0}));
    // Needed to read the other target's pixel, and it also sets up the next case, where the guard
    // is given the framebuffer that is already bound.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, other.framebuffer);
    EXPECT_EQ(readPixel(1, 1), (Rgba{255, 255, 255, 255}));

    // Binding what is bound: nothing to restore, even when it is rebound inside.
    throwingScope<ScopedBindFramebuffer>(
        [&] { glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer); }, other.framebuffer);
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(m_target->framebuffer));
}

TEST_F(ScopedGuardsTest, BlendFunctionBlendsInsideAndRestoresFactorsAndSwitch) {
    glDisable(GL_BLEND);
    // These factors differ from both OpenGL's defaults and the guard's arguments, so a guard that
    // merely reset to the defaults would fail below.
    glBlendFunc(GL_SRC_ALPHA, GL_ZERO);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Over white, red becomes 0.5 + 1 * (1 - 0.5) = 1, green and blue 0 + 0.5, read back as 127,
    // and alpha 0.5 + 0.5 = 1.
    glColor4f(0.5f, 0, 0, 0.5f);
    throwingScope<ScopedBlendFunction>(
        [] {
            fillWholeViewport();
            // One and one minus source alpha: premultiplied red half over white.
            EXPECT_EQ(readPixel(4, 4), (Rgba{255, 127, 127, 255}));
        },
        GLenum{GL_ONE}, GLenum{GL_ONE_MINUS_SRC_ALPHA});
    EXPECT_FALSE(enabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ZERO);
    glColor4f(1, 1, 1, 1);
}

TEST_F(ScopedGuardsTest, BasicOrthoStateMakesOneUnitOnePixelAndRestoresViewportAndMatrices) {
    glViewport(1, 2, 3, 4);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScaled(2, 2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(5, 0, 0);
    // The guard has to replace both matrices, not multiply onto them: with the translation of 5
    // still in force, the unit quad would miss pixel (0, 0). The neighbour at (1, 0) staying black
    // shows that one unit is no wider than a pixel.
    throwingScope<ScopedBasicOrthoState>(
        [] {
            glBegin(GL_QUADS);
            glVertex2i(0, 0);
            glVertex2i(1, 0);
            glVertex2i(1, 1);
            glVertex2i(0, 1);
            glEnd();
            EXPECT_EQ(readPixel(0, 0), (Rgba{255, 255, 255, 255}));
            EXPECT_EQ(readPixel(1, 0), (Rgba{0, 0, 0, 0}));
        },
        8, 8);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{1, 2, 3, 4}));
    GLdouble projection[16];
    GLdouble modelview[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_EQ(projection[0], 2.0);
    EXPECT_EQ(modelview[12], 5.0);
}

TEST_F(ScopedGuardsTest, PushPopMatrixScalesAndTranslatesOnlyWhenAsked) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(7, 0, 0);
    GLint depthBefore = integer(GL_MODELVIEW_STACK_DEPTH);
    // Scale 1 and offset 0 leave the matrix as it was, but the push still happens and must be
    // matched by a pop.
    throwingScope<ScopedPushPopMatrix>(
        [&] {
            EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depthBefore + 1);
            GLdouble m[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
            EXPECT_EQ(m[0], 1.0);
            EXPECT_EQ(m[12], 7.0);
        },
        GLenum{GL_MODELVIEW}, 1.0, 1.0, 0, 0);
    throwingScope<ScopedPushPopMatrix>(
        [&] {
            GLdouble m[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, m);
            EXPECT_EQ(m[0], 2.0);
            EXPECT_EQ(m[5], 3.0);
            // The scale is applied before the translation, so the offset counts in scaled units: 7
            // + 2 * 4 = 15 in x and 3 * 5 = 15 in y. The other order would give 7 + 4 = 11 in x.
            EXPECT_EQ(m[12], 7.0 + 2.0 * 4.0);
            EXPECT_EQ(m[13], 3.0 * 5.0);
        },
        GLenum{GL_MODELVIEW}, 2.0, 3.0, 4, 5);
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depthBefore);
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[0], 1.0);
    EXPECT_EQ(m[12], 7.0);
    glLoadIdentity();
}

} // namespace
