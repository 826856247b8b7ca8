// A real OpenGL context for the tests: a window-less context, locked and current on the test's
// thread for the life of the fixture, and a read-back of framebuffer pixels.
#pragma once

#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace VtRenderLibTest {

using Rgba = std::array<int, 4>;

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_context = VtRenderLib::EmptyOpenGLContext::create();
        ASSERT_NE(m_context, nullptr) << "no OpenGL context on this machine";
        m_current.emplace(m_context->cglContextObj());
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        if (m_context) {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        m_current.reset();
    }

    VtRenderLib::CGLContextObj context() const { return m_context->cglContextObj(); }
    VtRenderLib::CGLPixelFormatObj pixelFormat() const { return m_context->cglPixelFormatObj(); }

    std::shared_ptr<VtRenderLib::EmptyOpenGLContext> m_context;
    std::optional<VtRenderLib::ScopedCglContextLockAndMakeCurrent> m_current;
};

// The context with the shared GL data (shaders, buffers) that the renderers of one context share,
// made on the test's thread and let go before the context.
class SharedGlDataTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        shared = std::make_shared<VtRenderLib::SharedCGLData>(context(), pixelFormat());
    }
    void TearDown() override {
        shared.reset();
        GlTest::TearDown();
    }

    std::shared_ptr<VtRenderLib::SharedCGLData> shared;
};

// A width x height viewport from the origin, one unit a pixel around its centre, the model-view
// matrix the identity.
inline void pixelsAroundTheCentre(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-width / 2.0, width / 2.0, -height / 2.0, height / 2.0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// R, G, B, A of one pixel of the framebuffer bound for reading, (0, 0) at the lower left.
inline Rgba readPixel(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// A colour texture with a framebuffer around it, made with plain GL calls so that the classes
// under test can be checked against it.
struct PlainFramebuffer {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    PlainFramebuffer(int width, int height) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        glGenFramebuffersEXT(1, &framebuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_RECTANGLE_ARB,
                                  texture, 0);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
    ~PlainFramebuffer() {
        glDeleteFramebuffersEXT(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
    PlainFramebuffer(PlainFramebuffer const&) = delete;
    PlainFramebuffer& operator=(PlainFramebuffer const&) = delete;
};

} // namespace VtRenderLibTest
