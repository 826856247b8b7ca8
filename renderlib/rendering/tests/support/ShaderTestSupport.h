// Drawing one program pass over a picture the test uploads, in a real context, and reading the
// result back: the picture is a rectangle texture on unit 0 and the pass covers the target
// with texture coordinates equal to its pixel coordinates.
#pragma once

#include "GlTestSupport.h"
#include "rendering/shaders/Shader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace VtRenderLibTest {

using Rgbaf = std::array<double, 4>;

inline unsigned char toByte(double v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

inline double fromByte(int v) {
    return v / 255.0;
}

// The colour as the texture stores it: each channel rounded to 8 bits.
inline Rgbaf quantised(Rgbaf const& c) {
    return {fromByte(toByte(c[0])), fromByte(toByte(c[1])), fromByte(toByte(c[2])), fromByte(toByte(c[3]))};
}

// A width x height rectangle texture whose texel (x, y) is pixel(x, y).
class TestPicture {
public:
    TestPicture(int width, int height, std::function<Rgbaf(int, int)> const& pixel)
        : m_width(width), m_height(height) {
        std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Rgbaf const c = pixel(x, y);
                for (int i = 0; i < 4; ++i)
                    bytes[(static_cast<size_t>(y) * width + x) * 4 + i] = toByte(c[i]);
            }
        }
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_texture);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bytes.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    }
    // One colour everywhere.
    TestPicture(int width, int height, Rgbaf const& colour)
        : TestPicture(width, height, [colour](int, int) { return colour; }) {}
    ~TestPicture() { glDeleteTextures(1, &m_texture); }
    TestPicture(TestPicture const&) = delete;
    TestPicture& operator=(TestPicture const&) = delete;

    GLuint texture() const { return m_texture; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
    GLuint m_texture = 0;
};

// A framebuffer of the picture's size holding the result of one pass of the shader over it.
class ShaderPass {
public:
    ShaderPass(VtRenderLib::Shader* shader, TestPicture const& picture)
        : m_width(picture.width()), m_height(picture.height()), m_target(m_width, m_height) {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target.framebuffer);
        glViewport(0, 0, m_width, m_height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, m_width, 0, m_height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_RECTANGLE_ARB);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, picture.texture());
        shader->bind();
        glBegin(GL_QUADS);
        glTexCoord2d(0, 0);
        glVertex2d(0, 0);
        glTexCoord2d(m_width, 0);
        glVertex2d(m_width, 0);
        glTexCoord2d(m_width, m_height);
        glVertex2d(m_width, m_height);
        glTexCoord2d(0, m_height);
        glVertex2d(0, m_height);
        glEnd();
        shader->unbind();
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        glDisable(GL_TEXTURE_RECTANGLE_ARB);
    }
    ~ShaderPass() { glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0); }

    Rgbaf at(int x, int y) const { return read(x, y); }

    // A pixel of the framebuffer bound for reading, as 0 to 1.
    static Rgbaf read(int x, int y) {
        Rgba const p = readPixel(x, y);
        return {fromByte(p[0]), fromByte(p[1]), fromByte(p[2]), fromByte(p[3])};
    }

private:
    int m_width;
    int m_height;
    PlainFramebuffer m_target;
};

// Within 2/255 on every channel, with both values in the failure message.
inline ::testing::AssertionResult nearColour(Rgbaf const& actual, Rgbaf const& expected) {
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(actual[i] - std::clamp(expected[i], 0.0, 1.0)) > 2.0 / 255.0 + 1e-9) {
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3]
                   << "), expected (" << expected[0] << ", " << expected[1] << ", " << expected[2] << ", "
                   << expected[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace VtRenderLibTest
