/*
 * Draws with the OpenGLUtil helpers into a 100 x 100 framebuffer and checks single pixels, chosen
 * just inside and just outside the expected edges. The fixture sets up a projection with one unit
 * a pixel, a clear background and a white current colour, which leaves texture colours unchanged.
 * Helpers that draw around the origin are placed by a translation beforehand, and tests load the
 * identity again afterwards. Several tests also check that a helper puts back the GL state it
 * touches.
 */
#include "rendering/core/OpenGLUtil.h"

#include "GlTestSupport.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindTexture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtRenderLib;
using VtMediaLib::Color;
using VtMediaLib::Point;
using VtMediaLib::Quad;
using VtRenderLibTest::readPixel;
using VtRenderLibTest::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
// Equal to the clear colour set in SetUp, so it is what an untouched pixel reads as.
constexpr Rgba kNothing{0, 0, 0, 0};

// A 100 x 100 framebuffer in pixel units, origin at the lower left.
class OpenGLUtilTest : public VtRenderLibTest::GlTest {
protected:
    // The order matters: the framebuffer needs the context from the base class, and it has to be
    // bound before the clear so that the clear reaches it.
    void SetUp() override {
        GlTest::SetUp();
        m_target.emplace(100, 100);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
        m_ortho.emplace(100, 100);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
    }
    // Undoes SetUp in reverse, so that the projection state and the framebuffer are released while
    // the base class still has its context up.
    void TearDown() override {
        m_ortho.reset();
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        m_target.reset();
        GlTest::TearDown();
    }

    // 2 x 2 texels: red lower left, green lower right, blue upper left, white upper right.
    std::shared_ptr<GenericTexture> quadrants() {
        unsigned char const pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        auto texture = GenericTexture::create(2, 2, pixels);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture->textureID());
        // With nearest filtering each enlarged texel keeps its pure colour right up to its border,
        // so pixels can be compared exactly.
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        return texture;
    }

    int litPixels() {
        std::vector<unsigned char> all(100 * 100 * 4);
        glReadPixels(0, 0, 100, 100, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
        int lit = 0;
        // Starts at byte 3 and steps by 4 to see alpha alone: an opaque black pixel counts as lit.
        for (std::size_t i = 3; i < all.size(); i += 4)
            lit += all[i] != 0 ? 1 : 0;
        return lit;
    }

    // Optional because they can only be built once SetUp has a context, and must be gone before
    // the base class tears down rather than when the fixture is destroyed.
    std::optional<VtRenderLibTest::PlainFramebuffer> m_target;
    std::optional<ScopedBasicOrthoState> m_ortho;
};

TEST(OpenGLUtilGeometryTest, QuadCenteredAtSnapsOutwards) {
    // 10.5 - 1.5 = 9 and 10.5 + 1.5 = 12. The corners run counter-clockwise from the lower left.
    Quad const q = OpenGLUtil::quadCenteredAt(Point(10.5, 10.5, 0), 3, 3);
    EXPECT_EQ(q.at(0), Point(9, 9, 0));
    EXPECT_EQ(q.at(1), Point(12, 9, 0));
    EXPECT_EQ(q.at(2), Point(12, 12, 0));
    EXPECT_EQ(q.at(3), Point(9, 12, 0));
}

TEST_F(OpenGLUtilTest, RenderQuadPutsTheCornersOnTheVerticesInCornerOrder) {
    auto const texture = quadrants();
    struct Case {
        bool flipped;
        Rgba lowerLeft;
        Rgba upperRight;
    };
    // A flipped box shows the stored picture upside down: that is what flipped coordinates are for.
    for (Case const& c : {Case{false, kRed, kWhite}, Case{true, kBlue, kGreen}}) {
        glClear(GL_COLOR_BUFFER_BIT);
        TextureCoordinates coordinates;
        c.flipped ? coordinates.setAsFlippedBox(2, 2) : coordinates.setAsBox(2, 2);
        glLoadIdentity();
        glTranslated(50, 50, 0);
        {
            ScopedBindTexture const bound(GL_TEXTURE_RECTANGLE_ARB, texture->textureID());
            OpenGLUtil::renderQuad(coordinates, 20, 20);
        }
        // A 20 x 20 quad around (50, 50) covers pixels 40 to 59, so 41 and 58 are just inside
        // opposite corners, and 39 and 60 are just outside.
        EXPECT_EQ(readPixel(41, 41), c.lowerLeft) << c.flipped;
        EXPECT_EQ(readPixel(58, 58), c.upperRight) << c.flipped;
        EXPECT_EQ(readPixel(39, 50), kNothing);
        EXPECT_EQ(readPixel(60, 50), kNothing);
    }
    glLoadIdentity();
}

TEST_F(OpenGLUtilTest, TextureCoordsAtLLZeroCopyThePictureAsStoredEitherWay) {
    auto const texture = quadrants();
    for (bool const flipped : {false, true}) {
        glClear(GL_COLOR_BUFFER_BIT);
        TextureCoordinates coordinates;
        flipped ? coordinates.setAsFlippedBox(2, 2) : coordinates.setAsBox(2, 2);
        {
            ScopedBindTexture const bound(GL_TEXTURE_RECTANGLE_ARB, texture->textureID());
            // The quad spans 0 to 20 from the lower left corner of the framebuffer, so (20, 20) is
            // the first pixel beyond it. Unlike renderQuad, this call does not turn the picture
            // over for flipped coordinates, hence the same colours in both rounds.
            OpenGLUtil::renderAndScaleTextureCoordsAtLLZero(coordinates, 20, 20);
        }
        EXPECT_EQ(readPixel(1, 1), kRed) << flipped;
        EXPECT_EQ(readPixel(18, 1), kGreen) << flipped;
        EXPECT_EQ(readPixel(1, 18), kBlue) << flipped;
        EXPECT_EQ(readPixel(20, 20), kNothing) << flipped;
    }
}

TEST_F(OpenGLUtilTest, QuadFormsPutTheUprightPictureOnTheQuad) {
    auto const texture = quadrants();
    TextureCoordinates coordinates;
    coordinates.setAsBox(2, 2);
    // Both quads list their corners clockwise from the lower left, and corners are paired by
    // index, so the two orders must agree. The texture quad is in texels, as rectangle textures
    // are not addressed from 0 to 1.
    Quad const target(Point(10, 10, 0), Point(10, 30, 0), Point(30, 30, 0), Point(30, 10, 0));
    Quad const textureQuad(Point(0, 0, 0), Point(0, 2, 0), Point(2, 2, 0), Point(2, 0, 0));
    ScopedBindTexture const bound(GL_TEXTURE_RECTANGLE_ARB, texture->textureID());
    for (int form = 0; form < 3; ++form) {
        glClear(GL_COLOR_BUFFER_BIT);
        if (form == 0)
            OpenGLUtil::renderQuad(coordinates, target);
        else if (form == 1)
            OpenGLUtil::renderQuad(textureQuad, target);
        else
            OpenGLUtil::renderQuadCenteredAtPoint(coordinates, Point(20, 20, 0));
        // The third form takes its size from the coordinates: 2 x 2 around (20, 20) covers just
        // pixels 19 and 20. The other two fill 10 to 30, where 11 and 28 are inside.
        int const far = form == 2 ? 20 : 28;
        EXPECT_EQ(readPixel(form == 2 ? 19 : 11, form == 2 ? 19 : 11), kRed) << form;
        EXPECT_EQ(readPixel(far, form == 2 ? 19 : 11), kGreen) << form;
        EXPECT_EQ(readPixel(form == 2 ? 19 : 11, far), kBlue) << form;
    }
}

TEST_F(OpenGLUtilTest, QuadWithAlphaFadesAlongItsVertices) {
    TextureCoordinates coordinates;
    coordinates.setAsBox(40, 40);
    // The first two values belong to the bottom corners, the last two to the top ones. The 40 x 40
    // box spans y from 30 to 70, so alpha is about half, 128 of 255, at 50.
    double const alphas[4] = {1.0, 1.0, 0.0, 0.0};
    glLoadIdentity();
    glTranslated(50, 50, 0);
    OpenGLUtil::renderQuadWithAlpha(coordinates, alphas);
    glLoadIdentity();
    // Opaque along the bottom edge, transparent along the top, black throughout.
    EXPECT_GT(readPixel(50, 30)[3], 240);
    EXPECT_LT(readPixel(50, 69)[3], 15);
    EXPECT_NEAR(readPixel(50, 50)[3], 128, 8);
    EXPECT_EQ(readPixel(50, 30)[0], 0);
    EXPECT_EQ(readPixel(50, 75), kNothing);
    glColor4f(1, 1, 1, 1);
}

TEST_F(OpenGLUtilTest, EmptySizesDrawNothing) {
    TextureCoordinates coordinates;
    coordinates.setAsBox(2, 2);
    glLoadIdentity();
    glTranslated(50, 50, 0);
    OpenGLUtil::renderQuad(coordinates, 0, 10);
    OpenGLUtil::renderQuad(coordinates, 10, -1);
    glLoadIdentity();
    OpenGLUtil::renderRect(coordinates, VtMediaLib::Rect<int>(10, 10, 0, 20));
    OpenGLUtil::renderRect(coordinates, VtMediaLib::Rect<float>(10, 10, 20, 0));
    EXPECT_EQ(litPixels(), 0);
    // Lighting exactly 3 * 2 = 6 pixels shows that the zero above comes from the empty sizes and
    // not from a state in which nothing would be drawn.
    OpenGLUtil::renderRect(coordinates, VtMediaLib::Rect<int>(10, 10, 3, 2));
    EXPECT_EQ(litPixels(), 6);
}

TEST_F(OpenGLUtilTest, FillRectIsPremultipliedAndLeavesColourAndTextureAsTheyWere) {
    // Green differs from the fill's red, so the check below can tell a restored colour from one
    // left behind.
    glColor4f(0, 1, 0, 1);
    OpenGLUtil::fillRect(VtMediaLib::Rect<float>(10, 10, 5, 5), Color(255, 0, 0, 128));
    // Red is scaled by alpha: 255 * 128 / 255 = 128. The square covers pixels 10 to 14, so 15 is
    // already outside.
    EXPECT_EQ(readPixel(12, 12), (Rgba{128, 0, 0, 128}));
    EXPECT_EQ(readPixel(15, 15), kNothing);
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[1], 1.0f);
    EXPECT_EQ(color[0], 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB));
}

TEST_F(OpenGLUtilTest, TileTextureRepeatsWholeTilesOnly) {
    // A 30 x 30 texture whose left column and bottom row are red.
    std::vector<unsigned char> pixels(30 * 30 * 4, 0);
    for (int i = 0; i < 30; ++i) {
        // The first offset walks along the bottom row, the second up the left column.
        for (int at : {i * 4, i * 30 * 4}) {
            pixels[static_cast<std::size_t>(at)] = 255;
            pixels[static_cast<std::size_t>(at) + 3] = 255;
        }
    }
    auto const texture = GenericTexture::create2d(30, 30, pixels.data());
    glBindTexture(GL_TEXTURE_2D, texture->textureID());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    glLoadIdentity();
    // Centres the 100 x 50 area on (50, 25), so it fills the lower half of the framebuffer
    // exactly.
    glTranslated(50, 25, 0);
    OpenGLUtil::tileTexture(texture, 100, 50);
    glLoadIdentity();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // Counts stretches of red and not red pixels, so a line drawn several pixels wide still counts
    // once.
    auto runsOfRed = [](int x0, int y0, int dx, int dy, int steps) {
        int runs = 0;
        bool inRun = false;
        for (int i = 0; i < steps; ++i) {
            bool const red = readPixel(x0 + i * dx, y0 + i * dy)[0] == 255;
            runs += red && !inRun ? 1 : 0;
            inRun = red;
        }
        return runs;
    };
    // Every tile crossed adds one run, from its red left column or bottom row. 100 / 30 has room
    // for three whole tiles and 50 / 30 for one; a cut-off extra tile would begin with a red line
    // and add a run.
    EXPECT_EQ(runsOfRed(0, 25, 1, 0, 100), 3);
    EXPECT_EQ(runsOfRed(50, 0, 0, 1, 50), 1);
    EXPECT_EQ(readPixel(50, 50), kNothing);
}

TEST_F(OpenGLUtilTest, QuadVerticesAreTheCornersAndMidpointsWithIntegerHalves) {
    // 5 / 2 is 2 in integers, so the low points fall in pixel 48 and the high ones 5 further on,
    // in pixel 53. The added half aims at pixel centres. Eight lit pixels at eight listed places
    // leave no room for a stray one.
    glTranslated(50.5, 50.5, 0);
    OpenGLUtil::renderQuadVertices(5, 5);
    glLoadIdentity();
    EXPECT_EQ(litPixels(), 8);
    for (auto [x, y] : {std::pair{48, 48}, std::pair{50, 48}, std::pair{53, 48}, std::pair{53, 50},
                        std::pair{53, 53}, std::pair{50, 53}, std::pair{48, 53}, std::pair{48, 50}})
        EXPECT_EQ(readPixel(x, y), kWhite) << x << "," << y;
}

TEST_F(OpenGLUtilTest, OutlineWithQuadsClosesTheCorners) {
    Quad const quad(Point(20, 20, 0), Point(20, 80, 0), Point(80, 80, 0), Point(80, 20, 0));
    OpenGLUtil::outlineQuadWithQuads(quad, Color(0, 0, 255, 255), 2);
    EXPECT_EQ(readPixel(19, 50), kBlue);
    EXPECT_EQ(readPixel(50, 80), kBlue);
    // (18, 18) and (81, 81) lie diagonally outside the quad's corners, where edge strips that
    // ended at the corners would leave notches.
    EXPECT_EQ(readPixel(18, 18), kBlue);
    EXPECT_EQ(readPixel(81, 81), kBlue);
    EXPECT_EQ(readPixel(50, 50), kNothing);
    EXPECT_EQ(readPixel(17, 50), kNothing);
}

TEST_F(OpenGLUtilTest, ColouredLineRestoresWidthSmoothingAndColour) {
    // 2 is neither GL's default width nor the 3 of the line, so only a real restore gives it back.
    glLineWidth(2.0f);
    // y = 10.5 is the centre of pixel row 10, which keeps that row close to full red even with
    // smoothing.
    OpenGLUtil::renderLine(Point(10, 10.5, 0), Point(90, 10.5, 0), Color(255, 0, 0, 255), 3.0f);
    EXPECT_GT(readPixel(50, 10)[0], 200);
    EXPECT_EQ(readPixel(50, 20), kNothing);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.0f);
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    // The white set in SetUp has green 1, the line's red has green 0.
    EXPECT_EQ(color[1], 1.0f);
    glLineWidth(1.0f);
}

TEST_F(OpenGLUtilTest, SegmentedOutlineLeavesGapsAtTheHandles) {
    // The sides lie 30 from the centre, and 50.5 - 30 = 20.5 is the centre of pixel 20.
    glTranslated(50.5, 50.5, 0);
    OpenGLUtil::renderQuadSegmentedOutline(60, 60, 1.0, 1.0, 0, 0);
    glLoadIdentity();
    // Bottom edge at y = 20: drawn between the gaps, empty at the corner and the midpoint.
    EXPECT_EQ(readPixel(35, 20), kWhite);
    EXPECT_EQ(readPixel(22, 20), kNothing);
    EXPECT_EQ(readPixel(50, 20), kNothing);
    // The left side follows the same pattern: 65 lies between the midpoint and the corner, 50 is
    // the midpoint itself.
    EXPECT_EQ(readPixel(20, 65), kWhite);
    EXPECT_EQ(readPixel(20, 50), kNothing);
}

} // namespace
