/*
 * Tests the guards that lock a project for reading and an OpenGL context for drawing, both nested
 * on one thread and contended between threads. Each test gets its own project and context from the
 * fixture. Whether a context is current is asked of EGL directly, and blocking is observed through
 * flags that the waiting threads set once they get their lock.
 */
#include "medialib/project/InternalProject.h"
#include "rendering/core/ScopedProjectReadAndCGLContextLock.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"

#include <EGL/egl.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using VtRenderLib::ScopedCglContextLockAndMakeCurrent;
using VtRenderLib::ScopedProjectReadAndCGLContextLock;
using VtRenderLib::ScopedProjectReadAndCGLContextLockAndMakeCurrent;

class RenderLocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_context = VtRenderLib::EmptyOpenGLContext::create();
        ASSERT_NE(m_context, nullptr);
    }

    std::shared_ptr<VtMediaLib::InternalProject> m_project =
        VtMediaLib::InternalProject::create(VtMediaLib::ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<VtRenderLib::EmptyOpenGLContext> m_context;
};

TEST_F(RenderLocksTest, AfterTheGuardsNoContextIsCurrentEvenWhenOneWasBefore) {
    {
        ScopedCglContextLockAndMakeCurrent const outer(m_context->cglContextObj());
        EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
        {
            // The context lock is recursive: the thread that holds it takes it again.
            ScopedProjectReadAndCGLContextLockAndMakeCurrent const inner(m_project,
                                                                         m_context->cglContextObj());
            EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
        }
        // The inner guard clears the current context instead of putting the outer one back, so
        // code after a nested guard cannot go on drawing, although the outer scope is still open.
        EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    }
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

// A frame in progress holds the project for reading: a command must wait for it, and another
// thread's drawing must wait for the context.
TEST_F(RenderLocksTest, AFrameKeepsWritersAndOtherDrawersWaitingUntilItEnds) {
    std::atomic<bool> wrote{false};
    std::atomic<bool> drew{false};
    // Declared outside the block so that they are joined after the frame guard is gone; joining
    // inside it would deadlock, as both threads wait for locks it holds.
    std::thread writer;
    std::thread drawer;
    {
        ScopedProjectReadAndCGLContextLock const frame(m_project, m_context->cglContextObj());
        writer = std::thread([&] {
            VtMediaLib::ReadWriteMutex::ScopedWriteLock const lock(m_project->mutex());
            wrote = true;
        });
        drawer = std::thread([&] {
            ScopedCglContextLockAndMakeCurrent const current(m_context->cglContextObj());
            drew = true;
        });
        // Gives both threads time to reach their locks. One that starts late still leaves its flag
        // false, so slow scheduling cannot fail the two checks.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(wrote.load());
        EXPECT_FALSE(drew.load());
    }
    writer.join();
    drawer.join();
    EXPECT_TRUE(wrote.load());
    EXPECT_TRUE(drew.load());
}

} // namespace
