/*
 * Checks how SharedCGLData treats the GL context it is given: what it retains while it lives, what
 * it deletes when destroyed, and what it rebuilds or leaves alone when a context is set. Each test
 * makes its own instance on the fixture's context and pixel format and compares counts, object
 * names or sizes before and after. Two tests bring in a second context and make the fixture's
 * context current again before they finish, because GL calls act on whichever context is current.
 */
#include "rendering/shaders/SharedCGLData.h"

#include "GlTestSupport.h"
#include "medialib/datatypes/Observer.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/shaders/BlurShader.h"
#include "rendering/shaders/SepiaShader.h"
#include "rendering/shaders/ShaderARB.h"
#include "rendering/shaders/Shaders.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace VtRenderLib;
using VtRenderLibTest::GlTest;

class CountingObserver : public VtMediaLib::Observer {
public:
    void observerUpdate() override { ++count; }
    int count = 0;
};

GLuint programOf(Shader* shader) {
    return dynamic_cast<ShaderARB*>(shader)->programID();
}

using SharedCGLDataTest = GlTest;

TEST_F(SharedCGLDataTest, HoldsTheContextWithItsFactoryAndASmallFramebuffer) {
    int const contextRetains = cgl::contextRetainCount(context());
    int const formatRetains = cgl::pixelFormatRetainCount(pixelFormat());
    {
        // The inner block destroys data before the counts are taken again, so the last two checks
        // show that its retains were released.
        SharedCGLData data(context(), pixelFormat());
        EXPECT_GT(cgl::contextRetainCount(context()), contextRetains);
        EXPECT_GT(cgl::pixelFormatRetainCount(pixelFormat()), formatRetains);
        ASSERT_NE(data.shaders(), nullptr);
        ASSERT_NE(data.multiTextureFBO(), nullptr);
        EXPECT_TRUE(data.multiTextureFBO()->isValid());
        EXPECT_EQ(data.multiTextureFBO()->width(), 10u);
        EXPECT_EQ(data.multiTextureFBO()->height(), 10u);
        EXPECT_EQ(data.cglContextObj(), context());
    }
    EXPECT_EQ(cgl::contextRetainCount(context()), contextRetains);
    EXPECT_EQ(cgl::pixelFormatRetainCount(pixelFormat()), formatRetains);
}

// Program names are counted per context, so another context has programs of the same names.
TEST_F(SharedCGLDataTest, DestroyingItNeverDeletesObjectsOfAnotherContext) {
    auto data = std::make_unique<SharedCGLData>(context(), pixelFormat());
    std::vector<GLuint> ours = {programOf(data->shaders()->sepiaShader()),
                                programOf(data->shaders()->blurHorzShader())};

    auto other = EmptyOpenGLContext::create();
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(cgl::setCurrentContext(other->cglContextObj()), cgl::kNoError);
    // Two names are held and five are generated here, so that names counted from the start in this
    // context cover both; the assertion below ends the test if they do not coincide.
    std::vector<GLuint> theirs(ours.size() + 3);
    glGenProgramsARB(static_cast<GLsizei>(theirs.size()), theirs.data());
    char const text[] = "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n";
    for (GLuint p : theirs) {
        // A generated name becomes a program only when it is first bound, and glIsProgramARB
        // reports false until then.
        glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, p);
        glProgramStringARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, sizeof(text) - 1, text);
    }
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, 0);
    for (GLuint p : ours)
        ASSERT_TRUE(glIsProgramARB(p)) << "the other context should have a program named " << p;

    // The other context is current at this point, so the destructor has to delete in its own
    // context and then restore the current one.
    data.reset();

    EXPECT_EQ(cgl::currentContext(), other->cglContextObj());
    for (GLuint p : theirs)
        EXPECT_TRUE(glIsProgramARB(p)) << p;
    glDeleteProgramsARB(static_cast<GLsizei>(theirs.size()), theirs.data());

    ASSERT_EQ(cgl::setCurrentContext(context()), cgl::kNoError);
    for (GLuint p : ours)
        EXPECT_FALSE(glIsProgramARB(p)) << p;
}

TEST_F(SharedCGLDataTest, SettingTheHeldContextChangesNothing) {
    SharedCGLData data(context(), pixelFormat());
    CountingObserver observer;
    data.attach(&observer);
    GLuint const dest = data.multiTextureFBO()->destTextureID();
    GLuint const src = data.multiTextureFBO()->srcTextureID();
    data.setContext(context());
    data.setPixelFormat(pixelFormat());
    EXPECT_EQ(observer.count, 0);
    EXPECT_EQ(data.multiTextureFBO()->destTextureID(), dest);
    EXPECT_EQ(data.multiTextureFBO()->srcTextureID(), src);
    data.detach(&observer);
}

TEST_F(SharedCGLDataTest, AnotherContextRebuildsTheFramebufferThereAndTellsObservers) {
    // Declared before data, so the second context outlives the object that is switched to it.
    auto other = EmptyOpenGLContext::create();
    ASSERT_NE(other, nullptr);
    SharedCGLData data(context(), pixelFormat());
    // A size other than the initial 10 by 10 shows that the rebuilt framebuffer keeps its size.
    data.multiTextureFBO()->updateTextures(40, 30);
    CountingObserver observer;
    data.attach(&observer);
    data.setContext(other->cglContextObj());
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(data.cglContextObj(), other->cglContextObj());
    EXPECT_EQ(data.multiTextureFBO()->cglContextObj(), other->cglContextObj());
    EXPECT_EQ(data.multiTextureFBO()->width(), 40u);
    EXPECT_EQ(data.multiTextureFBO()->height(), 30u);
    data.detach(&observer);
    cgl::setCurrentContext(context());
}

} // namespace
