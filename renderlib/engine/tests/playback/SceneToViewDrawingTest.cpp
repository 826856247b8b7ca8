#include "engine/playback/SceneToViewDrawing.h"

#include "GraphTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtRenderLibTest::Rgba;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr double kGrey = 52;

// A scene's frame of varied premultiplied texels, every fifth one translucent and every
// seventh one clear, R, G, B, A rows from the bottom.
std::vector<unsigned char> scenePixels() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            int const i = y * kWidth + x;
            int const alpha = i % 7 == 0 ? 0 : i % 5 == 0 ? 140 : 255;
            unsigned char* p = &pixels[static_cast<std::size_t>(i) * 4];
            p[0] = static_cast<unsigned char>((x * 4) * alpha / 255);
            p[1] = static_cast<unsigned char>((y * 5) * alpha / 255);
            p[2] = static_cast<unsigned char>(((x + y) * 3 % 256) * alpha / 255);
            p[3] = static_cast<unsigned char>(alpha);
        }
    }
    return pixels;
}

// Outside the canvas the frame at a tenth of its opacity over the grey; inside, the frame over that.
Rgba expectedPixel(unsigned char const* s, bool insideCanvas) {
    double const faintAlpha = s[3] * 0.1;
    Rgba out{};
    for (int c = 0; c < 4; ++c) {
        double const grey = c == 3 ? 255 : kGrey;
        double const faint = s[c] * 0.1 + grey * (1 - faintAlpha / 255);
        double const value = insideCanvas ? s[c] + faint * (1 - s[3] / 255.0) : faint;
        out[static_cast<std::size_t>(c)] = static_cast<int>(std::lround(std::min(value, 255.0)));
    }
    return out;
}

struct Case {
    std::string name;
    // Left, bottom, right, top around the view's centre.
    std::array<int, 4> canvas;
    // The framebuffer is wider than the view: the frame cannot be drawn region by region.
    bool widerFramebuffer;
};

class SceneToViewDrawingTest : public VtRenderLibTest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure())
            return;
        std::vector<unsigned char> const pixels = scenePixels();
        glGenTextures(1, &m_scene);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_scene);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    }
    void TearDown() override {
        releaseView();
        glDeleteTextures(1, &m_scene);
        GlTest::TearDown();
    }

    // The view's framebuffer as the canvas widget makes it: colour with depth and stencil, painted
    // red so that a pixel left undrawn shows.
    void makeView(int width, int height) {
        releaseView();
        glGenRenderbuffers(2, m_buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &m_view);
        glBindFramebuffer(GL_FRAMEBUFFER, m_view);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_buffers[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void releaseView() {
        if (m_view == 0)
            return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_view);
        glDeleteRenderbuffers(2, m_buffers);
        m_view = 0;
    }

    // The preview's state for the view: one unit a pixel around the view's centre, premultiplied
    // blending, rectangle textures on.
    static void viewState() {
        VtRenderLibTest::pixelsAroundTheCentre(kWidth, kHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_RECTANGLE_ARB);
        glColor4f(1, 1, 1, 1);
    }

    GLuint m_scene = 0;
    GLuint m_view = 0;
    GLuint m_buffers[2] = {};
};

TEST_F(SceneToViewDrawingTest, InsideTheCanvasTheFrameItselfOutsideItFaintOverTheGrey) {
    std::vector<unsigned char> const scene = scenePixels();
    std::vector<Case> const cases = {
        {"canvas inside the view", {-20, -16, 20, 16}, false},
        {"canvas cut by the view's right and top", {-5, -3, 100, 100}, false},
        {"canvas over the whole view", {-100, -100, 100, 100}, false},
        {"canvas as wide as the view", {-32, -10, 32, 10}, false},
        {"canvas inside the view, stencil mask", {-20, -16, 20, 16}, true},
        {"canvas cut by the view's edges, stencil mask", {-5, -3, 100, 100}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        makeView(c.widerFramebuffer ? kWidth + 6 : kWidth, kHeight);
        viewState();
        VtRenderLib::SceneToViewDrawing drawing;
        // Twice: the second frame finds the program of the first and the view as it left it.
        drawing.draw(m_scene, kWidth, kHeight, c.canvas);
        drawing.draw(m_scene, kWidth, kHeight, c.canvas);
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool const inside = x - kWidth / 2 >= c.canvas[0] && x - kWidth / 2 < c.canvas[2] &&
                                    y - kHeight / 2 >= c.canvas[1] && y - kHeight / 2 < c.canvas[3];
                unsigned char const* s = &scene[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                Rgba const expected = expectedPixel(s, inside);
                Rgba const drawn = VtRenderLibTest::readPixel(x, y);
                // An opaque texel inside the canvas is shown as it is; elsewhere blending rounds.
                int const tolerance = inside && s[3] == 255 ? 0 : 2;
                bool same = true;
                for (int i = 0; i < 4; ++i)
                    same = same && std::abs(drawn[static_cast<std::size_t>(i)] -
                                            expected[static_cast<std::size_t>(i)]) <= tolerance;
                if (!same && ++mismatches <= 3)
                    ADD_FAILURE() << "at (" << x << ", " << y << ") " << VtRenderLibTest::show(drawn)
                                  << " against " << VtRenderLibTest::show(expected);
            }
        }
        EXPECT_EQ(mismatches, 0);
        if (c.widerFramebuffer) {
            EXPECT_EQ(VtRenderLibTest::readPixel(kWidth + 2, 5), (Rgba{52, 52, 52, 255}))
                << "the framebuffer beyond the view is cleared to the grey";
        }
    }
}

} // namespace
