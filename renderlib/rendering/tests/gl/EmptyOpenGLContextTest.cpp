#include "GlTestSupport.h"
#include "rendering/core/CGLException.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/gl/CGL.h"
#include "rendering/gl/ScopedCGLContextLock.h"
#include "rendering/shaders/SharedCGLData.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <thread>

using namespace VtRenderLib;
using VtRenderLibTest::GlTest;

namespace {

TEST(EmptyOpenGLContextTest, MakesACompatibilityContextThatDrawsIntoAFramebuffer) {
    auto const glContext = EmptyOpenGLContext::create();
    ASSERT_NE(glContext, nullptr);
    ASSERT_NE(glContext->cglPixelFormatObj(), nullptr);
    ScopedCglContextLockAndMakeCurrent current(glContext->cglContextObj());
    EXPECT_EQ(cgl::currentContext(), glContext->cglContextObj());
    // The ARB programs and immediate mode of the renderer need the compatibility profile.
    EXPECT_NE(std::strstr(reinterpret_cast<char const*>(glGetString(GL_VERSION)), "Compatibility"), nullptr);

    VtRenderLibTest::PlainFramebuffer target(4, 4);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(VtRenderLibTest::readPixel(3, 3), (VtRenderLibTest::Rgba{255, 0, 255, 255}));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST(EmptyOpenGLContextDeathTest, WithoutADriverCreateReturnsNullAndLeaksNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process: the display of this one is already initialised with the driver. exit() lets
    // the leak checker run in the child.
    EXPECT_EXIT(
        {
            setenv("LIBGL_DRIVERS_PATH", "/nonexistent/veltrano-no-drivers", 1);
            std::exit(EmptyOpenGLContext::create() == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Runs `run` in fresh processes (this one's driver is loaded already), with the driver and without
// it; each must end with 0. exit() lets the leak checker run in the child.
void inFreshProcessesWithAndWithoutTheDriver(std::function<int(bool withDriver)> const& run) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool const withDriver : {true, false}) {
        SCOPED_TRACE(withDriver);
        EXPECT_EXIT(
            {
                if (!withDriver)
                    setenv("LIBGL_DRIVERS_PATH", "/nonexistent/veltrano-no-drivers", 1);
                std::exit(run(withDriver));
            },
            testing::ExitedWithCode(0), "");
    }
}

// Whether the current context clears a framebuffer to green and reads it back so.
bool drawsGreen() {
    VtRenderLibTest::PlainFramebuffer target(4, 4);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    bool const drew = VtRenderLibTest::readPixel(1, 1) == (VtRenderLibTest::Rgba{0, 255, 0, 255});
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    return drew;
}

// A program loads the driver on a thread of its own while it reads its input; its first context may
// be asked for while the loading still runs.
TEST(EmptyOpenGLContextDeathTest, TheDriverLoadedAheadServesTheFirstContextOrLeavesTheRefusalToIt) {
    inFreshProcessesWithAndWithoutTheDriver([](bool withDriver) {
        std::thread loader([] { cgl::prepareDriver(); });
        auto const glContext = EmptyOpenGLContext::create();
        loader.join();
        if (!withDriver)
            return glContext == nullptr ? 0 : 1;
        if (!glContext)
            return 2;
        ScopedCglContextLockAndMakeCurrent current(glContext->cglContextObj());
        return drawsGreen() ? 0 : 3;
    });
}

// Whether Mesa's EGL library is mapped into this process: it comes with the first display.
bool mesaLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string const text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find("libEGL_mesa") != std::string::npos;
}

// The threads of this process.
int threadCount() {
    int count = 0;
    for ([[maybe_unused]] auto const& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// A program that has drawn lets the driver go before it exits, so that it ends with its own threads
// alone (a sanitizer stopping the threads at exit then meets none of the driver's). The driver stays
// while a context lives, and nothing is made once it has gone.
TEST(EmptyOpenGLContextDeathTest, LettingTheDriverGoEndsItsThreadsOnceNoContextLives) {
    inFreshProcessesWithAndWithoutTheDriver([](bool withDriver) {
        int const before = threadCount();
        {
            auto const glContext = EmptyOpenGLContext::create();
            if (withDriver && !glContext)
                return 20;
            if (glContext) {
                {
                    ScopedCglContextLockAndMakeCurrent current(glContext->cglContextObj());
                    if (!drawsGreen())
                        return 21;
                }
                if (cgl::endDriver())
                    return 22;
            }
        }
        if (!cgl::endDriver())
            return 23;
        if (threadCount() != before)
            return 24;
        return EmptyOpenGLContext::create() == nullptr ? 0 : 25;
    });
}

// A run that may never draw: its deferred context is locked and made current, the render data of
// the context is made and dropped, and no display or driver is loaded until the data's first use
// makes the context, which then draws on the thread that has it current. Without a driver that use
// throws and the context stays unmade.
TEST(EmptyOpenGLContextDeathTest, ADeferredContextLoadsTheDriverOnlyForItsFirstUse) {
    inFreshProcessesWithAndWithoutTheDriver([](bool withDriver) {
        auto const glContext = EmptyOpenGLContext::createDeferred();
        if (!glContext || mesaLoaded())
            return 10;
        CGLContextObj const context = glContext->cglContextObj();
        if (cgl::contextMade(context))
            return 11;
        {
            ScopedCglContextLockAndMakeCurrent current(context);
            SharedCGLData const shared(context, glContext->cglPixelFormatObj());
            if (cgl::currentContext() != context || cgl::contextMade(context) || mesaLoaded())
                return 12;
        }
        if (cgl::currentContext() != nullptr || mesaLoaded())
            return 13;
        ScopedCglContextLockAndMakeCurrent current(context);
        SharedCGLData const shared(context, glContext->cglPixelFormatObj());
        if (!withDriver) {
            try {
                shared.shaders();
            } catch (VtRenderLibException const&) {
                return cgl::contextMade(context) || glContext->make() ? 14 : 0;
            }
            return 15;
        }
        if (!shared.shaders() || !shared.multiTextureFBO() || !cgl::contextMade(context) || !mesaLoaded() ||
            !glContext->make())
            return 16;
        return drawsGreen() ? 0 : 17;
    });
}

// The texture limit with a deferred context current: a side every driver takes is answered without
// the driver; a larger one makes the context and asks its driver (more than the 2048 of a limit that
// could not be asked), as a made context's limit is asked.
TEST(EmptyOpenGLContextDeathTest, TheTextureLimitAsksADeferredContextsDriverOnlyForLargeSides) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto const glContext = EmptyOpenGLContext::createDeferred();
            if (!glContext)
                std::exit(10);
            ScopedCglContextLockAndMakeCurrent current(glContext->cglContextObj());
            if (!VtRenderLibLimits::fitsRenderTexture(1920) || !VtRenderLibLimits::fitsRenderTexture(2048) ||
                mesaLoaded() || cgl::contextMade(glContext->cglContextObj()))
                std::exit(11);
            if (VtRenderLibLimits::fitsRenderTexture(1e6f) || !cgl::contextMade(glContext->cglContextObj()))
                std::exit(12);
            unsigned const limit = VtRenderLibLimits::maxTextureSize();
            std::exit(limit > 2048 && limit == VtRenderLibLimits::getGPUMaxTextureSize() / 2 &&
                              VtRenderLibLimits::fitsRenderTexture(float(limit)) &&
                              !VtRenderLibLimits::fitsRenderTexture(float(limit) + 1)
                          ? 0
                          : 13);
        },
        testing::ExitedWithCode(0), "");
}

TEST(EmptyOpenGLContextTest, TheScopedLockLeavesNoContextCurrentEvenIfOneWasBefore) {
    auto const first = EmptyOpenGLContext::create();
    auto const second = EmptyOpenGLContext::create();
    ASSERT_TRUE(first && second);
    ScopedCglContextLockAndMakeCurrent outer(first->cglContextObj());
    {
        ScopedCglContextLockAndMakeCurrent inner(second->cglContextObj());
        EXPECT_EQ(cgl::currentContext(), second->cglContextObj());
    }
    EXPECT_EQ(cgl::currentContext(), nullptr);
}

TEST(EmptyOpenGLContextTest, AContextIsCurrentOnOneThreadAtATime) {
    auto const glContext = EmptyOpenGLContext::create();
    ASSERT_NE(glContext, nullptr);
    CGLContextObj const context = glContext->cglContextObj();
    std::atomic<bool> released{false};
    std::atomic<int> refusedWhileHeld{-1};
    std::atomic<bool> sawReleaseWhenLocked{false};
    std::atomic<bool> currentAfter{false};
    std::optional<ScopedCglContextLockAndMakeCurrent> held(std::in_place, context);
    std::thread other([&] {
        refusedWhileHeld = cgl::setCurrentContext(context);
        ScopedCglContextLockAndMakeCurrent mine(context);
        sawReleaseWhenLocked = released.load();
        currentAfter = cgl::currentContext() == context && glGetString(GL_VERSION) != nullptr;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    released = true;
    // The other thread waits in the lock until this guard ends.
    held.reset();
    other.join();
    EXPECT_EQ(refusedWhileHeld.load(), cgl::kBadAccess);
    EXPECT_TRUE(sawReleaseWhenLocked.load());
    EXPECT_TRUE(currentAfter.load());
}

TEST(EmptyOpenGLContextTest, RetainsKeepTheContextAliveAfterItsOwnerGoes) {
    CGLContextObj retained = nullptr;
    {
        auto const glContext = EmptyOpenGLContext::create();
        ASSERT_NE(glContext, nullptr);
        retained = cgl::retainContext(glContext->cglContextObj());
        EXPECT_EQ(cgl::contextRetainCount(retained), 2);
    }
    EXPECT_EQ(cgl::contextRetainCount(retained), 1);
    {
        ScopedCglContextLockAndMakeCurrent current(retained);
        EXPECT_NE(glGetString(GL_RENDERER), nullptr);
    }
    cgl::releaseContext(retained);
}

TEST(PixelFormatTest, AFormatNoConfigurationMatchesReportsNoScreens) {
    int const tooDeep[] = {cgl::kPFAColorSize, 96, cgl::kPFAAlphaSize, 32, cgl::kPFAEnd};
    CGLPixelFormatObj format = nullptr;
    int screens = -1;
    EXPECT_EQ(cgl::choosePixelFormat(tooDeep, &format, &screens), cgl::kNoError);
    EXPECT_EQ(screens, 0);
    EXPECT_EQ(format, nullptr);

    int const unknown[] = {12345, cgl::kPFAEnd};
    EXPECT_EQ(cgl::choosePixelFormat(unknown, &format, &screens), cgl::kBadAttribute);
    EXPECT_EQ(format, nullptr);
}

struct CGLExceptionCase {
    int error;
    char const* expected;
};

class CGLExceptionTest : public testing::TestWithParam<CGLExceptionCase> {};

TEST_P(CGLExceptionTest, MessageIsTextDashAndTheErrorName) {
    CGLException const e("CGLCreateContext failed", GetParam().error);
    EXPECT_STREQ(e.what(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CGLExceptionTest,
    testing::Values(CGLExceptionCase{cgl::kBadContext, "CGLCreateContext failed - invalid context"},
                    CGLExceptionCase{cgl::kBadAccess,
                                     "CGLCreateContext failed - context is current on another thread"},
                    CGLExceptionCase{9999, "CGLCreateContext failed - "}));

} // namespace
