/*
 * Pins down the arithmetic of texture coordinates and effect parameters, with no GL context
 * needed. Corners are compared as x, y pairs in index order, so one comparison covers both extents
 * and orientation. An upright box starts at its low y edge and a flipped one at its high edge, and
 * the crop, rectangle and round-trip checks build on that.
 */
#include "rendering/core/TextureCoordinates.h"

#include "rendering/core/TextureEffectParams.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;
using VtMediaLib::Point;

namespace {

std::vector<float> values(TextureCoordinates const& c) {
    return {c.x0(), c.y0(), c.x1(), c.y1(), c.x2(), c.y2(), c.x3(), c.y3()};
}

TEST(TextureCoordinatesTest, BoxesAndTheirOrientation) {
    TextureCoordinates box;
    box.setAsBox(40, 30);
    EXPECT_EQ(values(box), (std::vector<float>{0, 0, 0, 30, 40, 30, 40, 0}));
    EXPECT_FALSE(box.textureIsFlipped());
    EXPECT_EQ(box.originPoint(), Point(0, 0, 0));

    TextureCoordinates flipped;
    flipped.setAsFlippedBox(40, 30);
    EXPECT_EQ(values(flipped), (std::vector<float>{0, 30, 0, 0, 40, 0, 40, 30}));
    EXPECT_TRUE(flipped.textureIsFlipped());
    EXPECT_EQ(flipped.originPoint(), Point(0, 0, 0));
    EXPECT_EQ(TextureCoordinates(box).flipYCoordinates(), flipped);
    // All zeros counts as flipped: y1 is not above y0.
    EXPECT_TRUE(TextureCoordinates().textureIsFlipped());
}

TEST(TextureCoordinatesTest, CropsActOnTheUprightEdges) {
    TextureCoordinates c;
    // Top means the high y edge: cropTop(3) lowers 50 to 47, and cropBottom(2) raises 0 to 2.
    c.setAsBox(100, 50).cropLeft(10).cropRight(4).cropTop(3).cropBottom(2);
    EXPECT_EQ(values(c), (std::vector<float>{10, 2, 10, 47, 96, 47, 96, 2}));
    EXPECT_FLOAT_EQ(c.width(), 86);
    EXPECT_FLOAT_EQ(c.height(), 45);
    EXPECT_FLOAT_EQ(c.midX(), 53);
    EXPECT_FLOAT_EQ(c.midY(), 24.5);
    EXPECT_EQ(c.rect(), (VtMediaLib::Rect<float>(10, 2, 86, 45)));
}

TEST(TextureCoordinatesTest, FlippedRectStartsAtTheLowestCorner) {
    TextureCoordinates c;
    c.setAsFlippedBox(20, 10).offset(5, 7);
    // Corner 0 of the flipped box lies at y 10 + 7 = 17 and rect() starts there;
    // rectFlippedIfNeeded() starts at the low edge, 7.
    EXPECT_EQ(c.rect(), (VtMediaLib::Rect<float>(5, 17, 20, 10)));
    EXPECT_EQ(c.rectFlippedIfNeeded(), (VtMediaLib::Rect<float>(5, 7, 20, 10)));
}

TEST(TextureCoordinatesTest, RoundingTruncatesHalfUpTowardsZero) {
    TextureCoordinates c;
    c.setCorner(0, 2.5f, -2.5f);
    c.setCorner(1, 0.49f, -0.51f);
    c.setCorner(2, 7.0f, 1.5f);
    // Adds a half, then drops the fraction: -2.5 becomes -2, and -0.51 becomes 0 where a floor
    // would give -1.
    c.roundToIntegerCoordinates();
    EXPECT_EQ(values(c), (std::vector<float>{3, -2, 0, 0, 7, 2, 0, 0}));
}

TEST(TextureCoordinatesTest, ScaleAndQuadRoundTrip) {
    TextureCoordinates c;
    c.setAsBox(4, 2).scale(2.5f);
    EXPECT_EQ(values(c), (std::vector<float>{0, 0, 0, 5, 10, 5, 10, 0}));
    VtMediaLib::Quad const q = c.asQuad();
    EXPECT_EQ(q.topRight(), Point(10, 5, 0));
    EXPECT_EQ(TextureCoordinates(q), c);
}

TEST(TextureEffectParamsTest, ScaleConstructorAndIndexedAccess) {
    // The constructor stores the inverse of its scale, 1 / 4 = 0.25 further down; 0 has no inverse
    // and leaves 1.
    TextureEffectParams const zero(0, 3, 4);
    EXPECT_EQ(zero.mediaScaleX(), 1);
    EXPECT_EQ(zero.mediaScaleY(), 1);
    EXPECT_EQ(zero.mediaScaleZ(), 1);
    EXPECT_EQ(zero.mediaOffsetAt(0), 3);
    EXPECT_EQ(zero.mediaOffsetAt(1), 4);
    EXPECT_EQ(zero.mediaOffsetAt(2), 0);

    TextureEffectParams p(4, 0, 0);
    EXPECT_EQ(p.mediaScaleX(), 0.25);
    EXPECT_EQ(p.mediaScaleZ(), 1);
    EXPECT_EQ(p.mediaScaleAt(5), 1);
    EXPECT_EQ(p.mediaOffsetAt(5), 0);
    // Indexes past 2 are refused on write and read back as the neutral 1 or 0.
    EXPECT_FALSE(p.setMediaScaleAt(3, 9));
    EXPECT_EQ(p.mediaScaleAt(3), 1);
    EXPECT_TRUE(p.setMediaScaleAt(2, 9));
    EXPECT_EQ(p.mediaScaleZ(), 9);

    p.setCoordinatesAsFlippedBox(8, 6);
    // Scales multiply, 0.25 x 2 = 0.5, while offsets add, 5 + 1 = 6.
    p.appendMediaScaleX(2);
    p.appendMediaOffsetX(5);
    p.appendMediaOffsetX(1);
    EXPECT_EQ(p.mediaScaleX(), 0.5);
    EXPECT_EQ(p.mediaOffsetX(), 6);
    // Puts scales and offsets back to neutral but keeps the coordinates, so the box is still
    // flipped and 8 wide.
    p.initialize();
    EXPECT_EQ(p.mediaScaleX(), 1);
    EXPECT_EQ(p.mediaScaleZ(), 1);
    EXPECT_EQ(p.mediaOffsetX(), 0);
    EXPECT_TRUE(p.coordinates().textureIsFlipped());
    EXPECT_EQ(p.coordinates().width(), 8);
}

} // namespace
