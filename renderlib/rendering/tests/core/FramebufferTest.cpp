/*
 * Exercises FBOContext, MultiTextureFBO and the scoped binder on live OpenGL contexts: creating
 * and growing textures, swapping source and destination, and deleting objects in the context that
 * owns them. The tests draw chiefly with clears, then read pixels or query GL bindings to see
 * where the drawing went. The current context and its bindings are shared state, so tests that
 * move to a second context make the fixture's current again before they look at its textures.
 */
#include "GlTestSupport.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/gl/CGL.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtRenderLib;
using VtMediaLib::Color;
using VtRenderLibTest::readPixel;
using VtRenderLibTest::Rgba;

namespace {

GLint integer(GLenum what) {
    // A failed glGetIntegerv leaves the value alone, so starting at -1 keeps an error from passing
    // for binding 0.
    GLint value = -1;
    glGetIntegerv(what, &value);
    return value;
}

// Acts on whatever framebuffer is bound and leaves the clear colour changed.
void clearTo(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// What a texture holds at a texel, read through a framebuffer of its own.
Rgba texel(GLuint texture, int x, int y) {
    VtRenderLibTest::PlainFramebuffer reader(1, 1);
    GLint const previous = integer(GL_FRAMEBUFFER_BINDING_EXT);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, reader.framebuffer);
    // The texture is attached to the reader, so the attachments of the framebuffer under test stay
    // as they were.
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_RECTANGLE_ARB, texture,
                              0);
    Rgba const value = readPixel(x, y);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(previous));
    return value;
}

class FBOContextTest : public VtRenderLibTest::GlTest {};

TEST_F(FBOContextTest, InitMakesADrawableFramebufferAndRetainsTheContext) {
    // A baseline, so that only the difference matters: one more reference while the object lives,
    // none left once the inner scope has destroyed it.
    int const retainsBefore = cgl::contextRetainCount(context());
    {
        FBOContext fbo;
        fbo.init(16, 8, context(), pixelFormat());
        EXPECT_TRUE(fbo.isValid());
        EXPECT_EQ(cgl::contextRetainCount(context()), retainsBefore + 1);
        EXPECT_EQ(fbo.textureTarget(), static_cast<GLenum>(GL_TEXTURE_RECTANGLE_ARB));
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo.fboID());
        clearTo(0, 0, 1, 1);
        // (15, 7) is the far corner of 16 x 8, so the whole requested area must be drawable.
        EXPECT_EQ(readPixel(15, 7), (Rgba{0, 0, 255, 255}));
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        EXPECT_EQ(texel(fbo.textureID(), 0, 0), (Rgba{0, 0, 255, 255}));
    }
    EXPECT_EQ(cgl::contextRetainCount(context()), retainsBefore);
    // The cleanup gave the thread its context back.
    EXPECT_EQ(cgl::currentContext(), context());
}

TEST_F(FBOContextTest, StorageOnlyGrows) {
    FBOContext fbo;
    fbo.init(100, 100, context(), pixelFormat());
    GLuint const first = fbo.textureID();
    struct Step {
        unsigned width, height;
        bool newTexture;
        unsigned storageWidth, storageHeight;
    };
    // Each axis of the storage grows by itself: from 100 x 100, a request for 200 x 50 gives 200 x
    // 100. The reported width and height follow the request, even when the storage is larger.
    for (Step const& s : {Step{50, 40, false, 100, 100}, Step{100, 100, false, 100, 100},
                          Step{200, 50, true, 200, 100}, Step{10, 10, false, 200, 100}}) {
        GLuint const before = fbo.textureID();
        fbo.updateTexture(s.width, s.height, context(), pixelFormat());
        // A changed name stands for a new texture, which works only if the old name is not handed
        // out again for the replacement.
        EXPECT_EQ(fbo.textureID() != before, s.newTexture) << s.width << "x" << s.height;
        EXPECT_EQ(fbo.width(), s.width);
        EXPECT_EQ(fbo.height(), s.height);
        EXPECT_EQ(fbo.storageWidth(), s.storageWidth);
        EXPECT_EQ(fbo.storageHeight(), s.storageHeight);
    }
    EXPECT_NE(fbo.textureID(), first);
    EXPECT_FALSE(glIsTexture(first));
    // The new texture is the one attached: drawing reaches beyond the old size.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo.fboID());
    clearTo(1, 0, 0, 1);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EXPECT_EQ(texel(fbo.textureID(), 199, 99), (Rgba{255, 0, 0, 255}));
}

TEST_F(FBOContextTest, RequestsAreCutToTheRenderTextureSize) {
    unsigned const previous = VtRenderLibLimits::renderTextureSize();
    ASSERT_TRUE(VtRenderLibLimits::setRenderTextureSize(64));
    FBOContext fbo;
    fbo.init(100, 30, context(), pixelFormat());
    MultiTextureFBO multi;
    multi.init(30, 100, context(), pixelFormat());
    // The limit is set through static calls and outlives this test's objects, so it is put back as
    // soon as both storages have been sized.
    VtRenderLibLimits::setRenderTextureSize(previous);
    EXPECT_EQ(fbo.storageWidth(), 64u);
    EXPECT_EQ(fbo.storageHeight(), 30u);
    EXPECT_EQ(multi.storageWidth(), 30u);
    EXPECT_EQ(multi.storageHeight(), 64u);
    // The last argument is a limit for this call: 5000 is cut to 128, and width() reports the cut
    // size rather than the request.
    fbo.updateTexture(5000, 10, context(), pixelFormat(), 128);
    EXPECT_EQ(fbo.storageWidth(), 128u);
    EXPECT_EQ(fbo.width(), 128u);
}

TEST_F(FBOContextTest, WithoutAUsableContextInitThrows) {
    FBOContext fbo;
    MultiTextureFBO multi;
    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared too.
    try {
        fbo.init(4, 4, nullptr, nullptr);
        ADD_FAILURE() << "made without a context";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "failed to create FBOContext");
    }
    try {
        multi.init(4, 4, nullptr, nullptr);
        ADD_FAILURE() << "made without a context";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "failed to create MultiTextureFBO");
    }
    // Teardown gets the fixture's context back, whatever the failed calls left current.
    cgl::setCurrentContext(context());
}

// Two contexts whose object names coincide: the first context's objects go away with the
// framebuffer classes, the second's stay, and the second stays current.
class TwoContextsTest : public VtRenderLibTest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The second context is made after the fixture's own, and both live through the test.
        m_other = EmptyOpenGLContext::create();
        ASSERT_NE(m_other, nullptr);
    }
    std::shared_ptr<EmptyOpenGLContext> m_other;
};

TEST_F(TwoContextsTest, DestroyingAFramebufferNeverDeletesObjectsOfAnotherContext) {
    auto fbo = std::make_unique<FBOContext>();
    fbo->init(8, 8, context(), pixelFormat());
    auto multi = std::make_unique<MultiTextureFBO>();
    multi->init(8, 8, context(), pixelFormat());
    GLuint const fboTexture = fbo->textureID();
    GLuint const multiTexture = multi->destTextureID();

    {
        ScopedCglContextLockAndMakeCurrent const other(m_other->cglContextObj());
        // The same names in the other context.
        GLuint names[8] = {};
        glGenTextures(8, names);
        // glGenTextures only reserves names. The first bind creates the object, without which
        // glIsTexture would answer false.
        for (GLuint name : names) {
            glBindTexture(GL_TEXTURE_2D, name);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        GLuint framebuffers[4] = {};
        glGenFramebuffersEXT(4, framebuffers);
        for (GLuint name : framebuffers)
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        // The test proves something only if the names really coincide, so it stops here when they
        // do not.
        ASSERT_TRUE(glIsTexture(fboTexture));
        ASSERT_TRUE(glIsTexture(multiTexture));

        // Destroyed while the other context is current: the deletions must switch to the first
        // context and then switch back.
        fbo.reset();
        multi.reset();

        EXPECT_EQ(cgl::currentContext(), m_other->cglContextObj());
        for (GLuint name : names)
            EXPECT_TRUE(glIsTexture(name)) << name;
        for (GLuint name : framebuffers)
            EXPECT_TRUE(glIsFramebufferEXT(name)) << name;
        glDeleteTextures(8, names);
        glDeleteFramebuffersEXT(4, framebuffers);
    }
    // ScopedCglContextLockAndMakeCurrent leaves no context; the fixture's comes back.
    cgl::setCurrentContext(context());
    // Back in the first context, this shows that the textures were deleted there and not merely
    // left behind.
    EXPECT_FALSE(glIsTexture(fboTexture));
    EXPECT_FALSE(glIsTexture(multiTexture));
}

TEST_F(TwoContextsTest, UpdatingOntoAnotherContextRebuildsThereAndCleansUpInTheFirst) {
    CGLContextObj const second = m_other->cglContextObj();
    FBOContext fbo;
    fbo.init(8, 8, context(), pixelFormat());
    GLuint const firstTexture = fbo.textureID();
    int const secondRetains = cgl::contextRetainCount(second);
    cgl::setCurrentContext(nullptr);
    {
        ScopedCglContextLockAndMakeCurrent const other(second);
        // 4 x 4 would fit the existing 8 x 8 storage, so only the change of context can cause the
        // rebuild.
        fbo.updateTexture(4, 4, second, m_other->cglPixelFormatObj());
        EXPECT_EQ(fbo.cglContextObj(), second);
        EXPECT_TRUE(fbo.isValid());
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo.fboID());
        clearTo(0, 1, 0, 1);
        EXPECT_EQ(readPixel(3, 3), (Rgba{0, 255, 0, 255}));
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        // The one extra reference is held by the framebuffer object, which now belongs to the
        // second context.
        EXPECT_EQ(cgl::contextRetainCount(second), secondRetains + 1);
    }
    cgl::setCurrentContext(context());
    EXPECT_FALSE(glIsTexture(firstTexture));
    cgl::setCurrentContext(nullptr);
    {
        ScopedCglContextLockAndMakeCurrent const other(second);
        // Cleaned up explicitly while its own context is current, before the destructor runs at
        // the end of the test with the fixture's context current.
        fbo.cleanup();
    }
    cgl::setCurrentContext(context());
}

class MultiTextureFBOTest : public VtRenderLibTest::GlTest {
protected:
    void SetUp() override {
        // The base set-up comes first because init needs the context it provides.
        GlTest::SetUp();
        m_fbo = std::make_shared<MultiTextureFBO>();
        m_fbo->init(10, 10, context(), pixelFormat());
    }
    void TearDown() override {
        // Released before the base teardown, so that its GL objects are deleted while the fixture
        // still has its context.
        m_fbo.reset();
        GlTest::TearDown();
    }
    // Fills the current target through the bound framebuffer.
    void fillTarget(float r, float g, float b, float a) {
        // The framebuffer stays bound afterwards, so callers can read pixels at once but must
        // unbind it themselves.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_fbo->fboID());
        clearTo(r, g, b, a);
    }
    std::shared_ptr<MultiTextureFBO> m_fbo;
};

TEST_F(MultiTextureFBOTest, ShaderPassesReadThePreviousResultAndWriteTheOtherTexture) {
    VtRenderLibTest::PlainFramebuffer outside(2, 2);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, outside.framebuffer);
    Color const transparent(0, 0, 0, 0);
    // The stored colour is what a bound swap clears with when it is given nullptr, and it leaves
    // the part that pass 2 does not cover transparent.
    m_fbo->setClearColor(&transparent);
    {
        ScopedMultiTextureFBOBinder const binder(m_fbo);
        EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(m_fbo->fboID()));
        // Locals are destroyed in reverse order, so the projection is undone while the framebuffer
        // is still bound, and the binder restores the outer one last.
        ScopedBasicOrthoState const ortho(10, 10);
        // Pass 1 paints red.
        ASSERT_TRUE(m_fbo->swapTextures(nullptr));
        clearTo(1, 0, 0, 1);
        GLuint const firstResult = m_fbo->destTextureID();
        // Pass 2 copies the source into the lower left 5 x 5; the rest stays clear.
        ASSERT_TRUE(m_fbo->swapTextures(nullptr));
        EXPECT_EQ(m_fbo->srcTextureID(), firstResult);
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_RECTANGLE_ARB), static_cast<GLint>(firstResult));
        // The quad samples the red texture that the swap has just bound, so (2, 2) turns red while
        // (7, 7), outside the 5 x 5 area, keeps the clear colour.
        OpenGLUtil::renderQuadAtLLZero(5, 5);
        EXPECT_EQ(readPixel(2, 2), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(readPixel(7, 7), (Rgba{0, 0, 0, 0}));
    }
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(outside.framebuffer));
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_RECTANGLE_ARB), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(MultiTextureFBOTest, TheBinderRestoresTheFramebufferWhenDrawingThrows) {
    VtRenderLibTest::PlainFramebuffer outside(2, 2);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, outside.framebuffer);
    try {
        ScopedMultiTextureFBOBinder const binder(m_fbo);
        // The swap leaves a source texture in use, so the binder has real state to undo when the
        // exception unwinds the scope.
        m_fbo->swapTextures(nullptr);
        throw std::runtime_error("pass failed");
    } catch (std::runtime_error const&) {
    }
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(outside.framebuffer));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(MultiTextureFBOTest, SwappingTwiceReturnsTheRolesAndUnboundSwapsNeitherClearNorRebind) {
    GLuint const dest = m_fbo->destTextureID();
    GLuint const src = m_fbo->srcTextureID();
    // Green marks the first target, so that a clear by either later swap would show.
    fillTarget(0, 1, 0, 1);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    Color const blue(0, 0, 255, 255);
    m_fbo->setClearColor(&blue);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);

    // Blue is both passed and stored, so neither source of a clear colour may cause a clear while
    // the framebuffer is unbound.
    ASSERT_TRUE(m_fbo->swapTextures(&blue));
    EXPECT_EQ(m_fbo->destTextureID(), src);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_RECTANGLE_ARB), 0);
    ASSERT_TRUE(m_fbo->swapTextures(nullptr));
    EXPECT_EQ(m_fbo->destTextureID(), dest);
    EXPECT_EQ(m_fbo->srcTextureID(), src);
    // Neither unbound swap cleared: the green is still in the target.
    EXPECT_EQ(texel(dest, 5, 5), (Rgba{0, 255, 0, 255}));
}

TEST_F(MultiTextureFBOTest, BoundSwapClearsWithTheGivenOrStoredColourOrNotAtAll) {
    struct Case {
        bool given;
        bool stored;
        Rgba expected;
    };
    Color const red(255, 0, 0, 255);
    Color const blue(0, 0, 255, 255);
    // The given colour wins over the stored one. With neither, the swap must leave the new
    // target's green alone.
    for (Case const& c : {Case{true, true, {255, 0, 0, 255}}, Case{false, true, {0, 0, 255, 255}},
                          Case{false, false, {0, 255, 0, 255}}}) {
        // Both textures green.
        fillTarget(0, 1, 0, 1);
        // Turns drawing to the other texture while the framebuffer stays bound, so the next clear
        // paints that one as well.
        m_fbo->doTextureSwap();
        clearTo(0, 1, 0, 1);
        m_fbo->setClearColor(c.stored ? &blue : nullptr);
        ASSERT_TRUE(m_fbo->swapTextures(c.given ? &red : nullptr));
        EXPECT_EQ(readPixel(5, 5), c.expected) << c.given << c.stored;
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
    // A bound swap leaves its source texture bound, and no binder is here to release it.
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
}

TEST_F(MultiTextureFBOTest, UnbindAfterABindThatFoundItBoundLeavesItBound) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_fbo->fboID());
    // The framebuffer is already bound here, so unbind() has to return to that state rather than
    // to framebuffer 0. This lets a bind nest inside an outer one.
    m_fbo->bind();
    m_fbo->unbind();
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(m_fbo->fboID()));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(MultiTextureFBOTest, TexturesOnlyGrowAndKeepTheirNamesWhenLargeEnough) {
    GLuint const before = m_fbo->destTextureID();
    // 6 x 4 fits the 10 x 10 storage, so this form without a context only changes the reported
    // size.
    EXPECT_TRUE(m_fbo->updateTextures(6, 4));
    EXPECT_EQ(m_fbo->destTextureID(), before);
    EXPECT_EQ(m_fbo->width(), 6u);
    EXPECT_EQ(m_fbo->storageWidth(), 10u);
    EXPECT_TRUE(m_fbo->updateTextures(30, 5, context(), pixelFormat()));
    EXPECT_EQ(m_fbo->storageWidth(), 30u);
    EXPECT_EQ(m_fbo->storageHeight(), 10u);
    EXPECT_EQ(m_fbo->height(), 5u);
    fillTarget(1, 1, 1, 1);
    // (29, 9) is the far corner of the 30 x 10 storage, beyond the reported height of 5, so the
    // grown texture must be attached in full.
    EXPECT_EQ(readPixel(29, 9), (Rgba{255, 255, 255, 255}));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(MultiTextureFBOTest, AnInvalidObjectDoesNothing) {
    auto const empty = std::make_shared<MultiTextureFBO>();
    EXPECT_FALSE(empty->isValid());
    EXPECT_FALSE(empty->updateTextures(4, 4));
    EXPECT_FALSE(empty->swapTextures(nullptr));
    VtRenderLibTest::PlainFramebuffer outside(2, 2);
    // With a framebuffer other than 0 bound, a binder that wrongly reset the binding to 0 would be
    // noticed.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, outside.framebuffer);
    { ScopedMultiTextureFBOBinder const binder(empty); }
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(outside.framebuffer));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
