/*
 * Tests composing a transform from scale, translation, rotation, shear and anchor, taking it apart
 * again, and projecting points to a viewport and back. Expected values come from points worked out
 * by hand, from products of elementary matrices, or from a round trip. Composing and decomposing
 * must be given the same anchor, because the matrix alone cannot tell an anchor from a
 * translation. Further tests pin down mirrored, flat and singular input, where the results may be
 * ambiguous or non-finite.
 */
#include "medialib/datatypes/GraphicsUtil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using VtMediaLib::GraphicsUtil;
using VtMediaLib::Point;
using VtMediaLib::Rect;
using VtMediaLib::TransformMatrix;

namespace {

constexpr double kPi = std::numbers::pi;

void expectPointNear(Point const& actual, Point const& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

// Takes a bare pointer, so the caller must pass an array of at least three values.
void expectTripleNear(double const* actual, double a, double b, double c, double tolerance = 1e-9) {
    EXPECT_NEAR(actual[0], a, tolerance);
    EXPECT_NEAR(actual[1], b, tolerance);
    EXPECT_NEAR(actual[2], c, tolerance);
}

// Compares all 16 elements, so a difference in the bottom row is caught as well.
void expectMatrixNear(TransformMatrix const& actual, TransformMatrix const& expected,
                      double tolerance = 1e-9) {
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "element " << r << "," << c;
}

// One set of inputs for calcTransformFromComponents. The rotation holds radians about x, y and z
// in that order, whatever order the turns are applied in.
struct Components {
    double scale[3];
    Point translation;
    double rotation[3];
    double shear[3];
    Point anchor;
};

} // namespace

TEST(GraphicsUtil, CompositionAppliesAnchorShearScaleRotationThenTranslation) {
    double const unitScale[3] = {1, 1, 1};
    double const none[3] = {0, 0, 0};
    double const quarterTurnZ[3] = {0, 0, kPi / 2};

    // Rotation and scale keep the anchor fixed; it ends up at the translation.
    TransformMatrix const turned =
        GraphicsUtil::calcTransformFromComponents(unitScale, Point(), quarterTurnZ, none, Point(10, 0, 0));
    expectPointNear(turned * Point(10, 0, 0), Point(0, 0, 0));
    // This point lies one unit along x from the anchor, and the quarter turn swings that unit onto
    // y.
    expectPointNear(turned * Point(11, 0, 0), Point(0, 1, 0));
    TransformMatrix const moved = GraphicsUtil::calcTransformFromComponents(
        unitScale, Point(10, 0, 0), quarterTurnZ, none, Point(10, 0, 0));
    // With the translation equal to the anchor, the anchor point stays where it was.
    expectPointNear(moved * Point(10, 0, 0), Point(10, 0, 0));

    // Scale acts before translation.
    double const doubleX[3] = {2, 1, 1};
    // 1 is doubled and then moved by 5, which gives 7; moving first would give (1 + 5) * 2 = 12.
    expectPointNear(GraphicsUtil::calcTransformFromComponents(doubleX, Point(5, 0, 0), none, none, Point()) *
                        Point(1, 0, 0),
                    Point(7, 0, 0));

    // Shear acts before scale: x' = x + a·y, then scaled.
    double const shearXY[3] = {1, 0, 0};
    // The shear takes (0, 1, 0) to (1, 1, 0), and the scale doubles x to 2. Scaling first would
    // leave x at 0, and the shear would then make it 1.
    expectPointNear(GraphicsUtil::calcTransformFromComponents(doubleX, Point(), none, shearXY, Point()) *
                        Point(0, 1, 0),
                    Point(2, 1, 0));

    // Rotations apply about z first, then y, then x.
    double const rotations[3] = {0.3, 0.2, 0.1};
    TransformMatrix expected = TransformMatrix::rotateAroundX(0.3);
    // Appending multiplies on the right, so the matrix appended last is the first to act on a
    // point.
    expected.append(TransformMatrix::rotateAroundY(0.2));
    expected.append(TransformMatrix::rotateAroundZ(0.1));
    expectMatrixNear(GraphicsUtil::calcTransformFromComponents(unitScale, Point(), rotations, none, Point()),
                     expected);
}

TEST(GraphicsUtil, DecompositionRoundTripsComposedTransforms) {
    // These components can come back unchanged because the scales are positive and the y angles
    // lie within a quarter turn. With a negative scale or a larger y angle, another set of
    // components describes the same matrix.
    Components const cases[] = {
        {{2, 3, 4}, Point(5, 6, 7), {0.1, 0.2, 0.3}, {0.5, 0.25, 0.125}, Point(1, 1, 0)},
        {{1, 1, 1}, Point(0, 0, 0), {0, 0, 0}, {0, 0, 0}, Point(0, 0, 0)},
        {{0.5, 2, 1}, Point(-100, 40, 0), {-1.2, 0.7, 2.9}, {-0.3, 0.1, 0.8}, Point(320, 240, 0)},
        {{1, 1, 1}, Point(1, 2, 3), {0, 0, -kPi / 2}, {0, 0, 0}, Point(-5, 0, 2)},
    };
    for (auto const& c : cases) {
        TransformMatrix const m =
            GraphicsUtil::calcTransformFromComponents(c.scale, c.translation, c.rotation, c.shear, c.anchor);
        double scale[3], rotation[3], shear[3];
        Point translation;
        // The anchor is an input here and not a result: another anchor would give another
        // translation for the same matrix.
        GraphicsUtil::calcComponentsFromTransform(m, scale, translation, rotation, shear, c.anchor);
        expectTripleNear(scale, c.scale[0], c.scale[1], c.scale[2]);
        expectPointNear(translation, c.translation);
        expectTripleNear(rotation, c.rotation[0], c.rotation[1], c.rotation[2]);
        expectTripleNear(shear, c.shear[0], c.shear[1], c.shear[2]);

        // Knowing the rotation gives the same scales back.
        double scale2[3], rotation2[3], shear2[3];
        Point translation2;
        GraphicsUtil::calcComponentsFromTransformGivenRotation(m, c.rotation, scale2, translation2, rotation2,
                                                               shear2, c.anchor);
        expectTripleNear(scale2, c.scale[0], c.scale[1], c.scale[2]);
        // The angles passed in are handed back as the rotation.
        expectTripleNear(rotation2, c.rotation[0], c.rotation[1], c.rotation[2]);
        expectPointNear(translation2, c.translation);
    }
}

TEST(GraphicsUtil, TranslationAndShearLeaveRotationTimesScale) {
    double const scale[3] = {2, 3, 4};
    double const rotation[3] = {0.1, 0.2, 0.3};
    double const shear[3] = {0.5, 0.25, 0.125};
    TransformMatrix const m =
        GraphicsUtil::calcTransformFromComponents(scale, Point(5, 6, 7), rotation, shear, Point(1, 1, 0));
    TransformMatrix r;
    Point translation;
    double shearOut[3];
    // Takes out only the translation and the shear, so r is left with rotation times scale and is
    // not a pure rotation.
    GraphicsUtil::calcTranslationAndShearFromTransform(m, r, translation, shearOut, Point(1, 1, 0));

    TransformMatrix expected = TransformMatrix::rotateAroundX(0.1);
    expected.append(TransformMatrix::rotateAroundY(0.2));
    expected.append(TransformMatrix::rotateAroundZ(0.3));
    // Appended last, so the scale acts before the rotations, as it does in the composition.
    expected.append(TransformMatrix::scale(2, 3, 4));
    expectMatrixNear(r, expected);
    expectPointNear(translation, Point(5, 6, 7));
    expectTripleNear(shearOut, 0.5, 0.25, 0.125);
}

TEST(GraphicsUtil, RotationAnglesNearGimbalLockUseTheSecondBranch) {
    // Starts from values that differ from the expected results, so an angle left unset would be
    // noticed.
    double rx = 1, ry = 1, rz = 1;
    // With y at a quarter turn, the x and z turns act about the same axis and cannot be told
    // apart. The x angle is set to exactly 0, and z carries the whole turn.
    GraphicsUtil::calcRotationXYZFromRotationMatrix(TransformMatrix::rotateAroundY(kPi / 2), rx, ry, rz);
    EXPECT_EQ(rx, 0.0);
    EXPECT_DOUBLE_EQ(ry, kPi / 2);
    EXPECT_NEAR(rz, 0.0, 1e-12);

    // At −π/2 the z angle absorbs the x rotation.
    TransformMatrix m = TransformMatrix::rotateAroundY(-kPi / 2);
    m.append(TransformMatrix::rotateAroundZ(0.4));
    GraphicsUtil::calcRotationXYZFromRotationMatrix(m, rx, ry, rz);
    EXPECT_EQ(rx, 0.0);
    EXPECT_DOUBLE_EQ(ry, -kPi / 2);
    EXPECT_NEAR(rz, 0.4, 1e-9);
}

TEST(GraphicsUtil, MirrorKeepsItsSignOnlyWhenTheScaleIsGiven) {
    TransformMatrix const mirror = TransformMatrix::scale(-1, 1, 1);
    double scale[3], rotation[3], shear[3];
    Point translation;

    double const given[3] = {-1, 1, 1};
    // Knowing that the x scale is -1, the call can divide the flip out first, which leaves no
    // rotation.
    GraphicsUtil::calcComponentsFromTransformGivenScale(mirror, given, scale, translation, rotation, shear,
                                                        Point());
    expectTripleNear(scale, -1, 1, 1);
    expectTripleNear(rotation, 0, 0, 0);

    // With no scale given, the lengths come out positive and the flipped x axis is read as a half
    // turn about z.
    GraphicsUtil::calcComponentsFromTransform(mirror, scale, translation, rotation, shear, Point());
    expectTripleNear(scale, 1, 1, 1);
    expectTripleNear(rotation, 0, 0, -kPi);

    double const noRotation[3] = {0, 0, 0};
    // A rotation fixed at zero leaves the flip nowhere to go but the scale, so x becomes -1 again.
    GraphicsUtil::calcComponentsFromTransformGivenRotation(mirror, noRotation, scale, translation, rotation,
                                                           shear, Point());
    expectTripleNear(scale, -1, 1, 1);
}

TEST(GraphicsUtil, DegenerateMatricesGiveNonFiniteComponents) {
    // A zero column: no error, just NaN or infinity.
    TransformMatrix const flat = TransformMatrix::scale(0, 1, 1);
    double scale[3], rotation[3], shear[3];
    Point translation;
    GraphicsUtil::calcComponentsFromTransform(flat, scale, translation, rotation, shear, Point());
    EXPECT_EQ(scale[0], 0.0);
    // The shear needs the direction of the x column, and a column of length 0 has none: dividing
    // by that length gives no finite number.
    EXPECT_FALSE(std::isfinite(shear[0]));
}

TEST(GraphicsUtil, ProjectAndUnProjectAreInverse) {
    Rect<int> const viewport(0, 0, 640, 480);
    TransformMatrix const identity;
    // The range from -1 to 1 maps to the viewport's full width and height and to 0 to 1 in depth,
    // so the origin lands in the middle of all three.
    expectPointNear(GraphicsUtil::project(Point(0, 0, 0), identity, identity, viewport),
                    Point(320, 240, 0.5));
    // y is not turned over: +1 gives 480, not 0.
    expectPointNear(GraphicsUtil::project(Point(1, 1, 1), identity, identity, viewport), Point(640, 480, 1));
    expectPointNear(GraphicsUtil::unProject(Point(320, 240, 0.5), identity, identity, viewport),
                    Point(0, 0, 0));

    // A perspective camera and an offset viewport.
    TransformMatrix const projection = TransformMatrix::perspectiveProjection(kPi / 3, 4.0 / 3.0, 1, 100);
    TransformMatrix model = TransformMatrix::cameraLookAt(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0));
    model.append(TransformMatrix::rotateAroundZ(0.3));
    // Appended last, so it acts on the points first: (120, -80, 0) shrinks to (1.2, -0.8, 0)
    // before the turn and the camera.
    model.append(TransformMatrix::scale(0.01, 0.01, 1));
    Rect<int> const offset(20, 10, 800, 600);
    for (Point const& p : {Point(0, 0, 0), Point(120, -80, 0), Point(-300, 200, 2)}) {
        Point const window = GraphicsUtil::project(p, model, projection, offset);
        // A depth from 0 to 1 means that the point lies between the near and far planes.
        EXPECT_GE(window.z(), 0.0);
        EXPECT_LE(window.z(), 1.0);
        // The tolerance is wider than the default of 1e-9 because inverting the product and
        // undoing the scale of 0.01 enlarge rounding errors.
        expectPointNear(GraphicsUtil::unProject(window, model, projection, offset), p, 1e-6);
    }
}

TEST(GraphicsUtil, ProjectionDegeneratesToNonFiniteValues) {
    TransformMatrix const identity;
    // A zero-sized viewport.
    Point const fromEmpty =
        GraphicsUtil::unProject(Point(5, 5, 0.5), identity, identity, Rect<int>(0, 0, 0, 0));
    // The way back divides by the viewport's width, which is 0 here.
    EXPECT_FALSE(std::isfinite(fromEmpty.x()));
    // A singular product.
    Point const fromSingular = GraphicsUtil::unProject(Point(5, 5, 0.5), TransformMatrix::scale(0, 0, 0),
                                                       identity, Rect<int>(0, 0, 10, 10));
    // A scale of zero on every axis maps all points to one, so there is no inverse to go back
    // through.
    EXPECT_FALSE(std::isfinite(fromSingular.x()));
    // A zero w.
    TransformMatrix noW;
    // The bottom row is now all zeros, so every point gets w = 0 and the divide by w gives no
    // finite result.
    noW(3, 3) = 0;
    EXPECT_FALSE(
        std::isfinite(GraphicsUtil::project(Point(0, 0, 0), noW, identity, Rect<int>(0, 0, 10, 10)).x()));
}
