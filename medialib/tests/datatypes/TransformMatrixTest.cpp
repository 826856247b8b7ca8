/*
 * Exercises a 4 by 4 matrix of doubles: its text form, element access, arithmetic, elimination,
 * and the factories for moves, turns, cameras and projections. Elements are addressed by row, then
 * column, and the sixteen values of a new matrix are given row by row. Points are multiplied from
 * the right as column vectors, so a move sits in the last column. The two factories ending in LH
 * are laid out for row vectors instead and have to be transposed before such a multiplication.
 */
#include "medialib/datatypes/TransformMatrix.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <sstream>

using VtMediaLib::Point;
using VtMediaLib::Quad;
using VtMediaLib::Rect;
using VtMediaLib::TransformMatrix;

namespace {

constexpr double kPi = std::numbers::pi;

// Turned points need a tolerance: pi / 2 is not exact as a double, so its cosine comes out near
// 6e-17 instead of 0.
void expectNear(Point const& actual, Point const& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-12);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-12);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-12);
}

void expectNear(TransformMatrix const& actual, TransformMatrix const& expected) {
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), 1e-12) << "element " << r << "," << c;
}

std::string text(TransformMatrix const& m) {
    std::ostringstream out;
    out << m;
    return out.str();
}

// A general, well-conditioned matrix with a perspective row.
TransformMatrix sample() {
    // The entries are small binary fractions with few decimals, so doubling and halving them is
    // exact and they survive being printed and read back. The tests that compare with exact
    // equality rely on this.
    double const v[] = {2, 1, 0, 3, 1, 3, 1, -1, 0, 1, 4, 2, 0.5, 0, 0.25, 1};
    return TransformMatrix(v);
}

} // namespace

TEST(TransformMatrix, IdentityAndTextForm) {
    double const identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(TransformMatrix(), TransformMatrix(identity));
    EXPECT_EQ(text(TransformMatrix()), "{{1,0,0,0},{0,1,0,0},{0,0,1,0},{0,0,0,1}}");
    // 16 digits, 12 commas within the rows, 3 between them and 10 braces make 41, so there is no
    // blank or line end in the text.
    EXPECT_EQ(text(TransformMatrix()).size(), 41U);
    EXPECT_EQ(TransformMatrix::translate(1, 2.5, -3).description(),
              "{\n{1, 0, 0, 1},\n{0, 1, 0, 2.5},\n{0, 0, 1, -3},\n{0, 0, 0, 1}\n}");
}

TEST(TransformMatrix, ReadsAnySeparators) {
    for (char const* input : {"[[1;0;0;0];[0;1;0;0];[0;0;1;0];[0;0;0;1]]",
                              "{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}"}) {
        std::istringstream in(input);
        // Starts from something other than the identity, so a read that stored nothing could not
        // pass.
        TransformMatrix m = TransformMatrix::scale(2, 2, 2);
        in >> m;
        EXPECT_FALSE(in.fail()) << input;
        EXPECT_EQ(m, TransformMatrix()) << input;
    }
    const TransformMatrix s = sample();
    std::istringstream back(text(s));
    TransformMatrix read;
    back >> read;
    EXPECT_EQ(read, s);

    // The input ends after six of the sixteen numbers. The stream has to fail, and the target must
    // keep its old values rather than be left half read.
    std::istringstream bad("{{1,0,0,0},{0,1");
    TransformMatrix kept = s;
    bad >> kept;
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(kept, s);
}

TEST(TransformMatrix, AccessRowsAndColumns) {
    TransformMatrix m = sample();
    EXPECT_EQ(m.at(0, 3), 3);
    EXPECT_EQ(m(3, 0), 0.5);
    EXPECT_EQ(m.data()[4 * 2 + 2], 4);
    EXPECT_EQ(m.row(1), Point(1, 3, 1));
    EXPECT_EQ(m.column(3), Point(3, -1, 2));
    m.setRow(0, Point(7, 8, 9));
    // setRow writes the first three columns, so the 3 in the last one stays. In the same way
    // setColumn leaves row 3 alone, where the 0 checked below is still the sample's.
    EXPECT_EQ(m(0, 3), 3);
    EXPECT_EQ(m.row(0), Point(7, 8, 9));
    m.setColumn(1, Point(-1, -2, -3));
    EXPECT_EQ(m(3, 1), 0);
    EXPECT_EQ(m.column(1), Point(-1, -2, -3));
    m.at(3, 3) = 5;
    EXPECT_EQ(m(3, 3), 5);
}

TEST(TransformMatrix, AppliesToPoints) {
    EXPECT_EQ(TransformMatrix::translate(1, 2, 3) * Point(0, 0, 0), Point(1, 2, 3));
    EXPECT_EQ(TransformMatrix::translate(Point(1, 2, 3)) * Point(1, 1, 1), Point(2, 3, 4));
    // Positive angles follow the right-hand rule: a quarter turn takes x to y around z, y to z
    // around x, and z to x around y.
    expectNear(TransformMatrix::rotateAroundZ(kPi / 2) * Point(1, 0, 0), Point(0, 1, 0));
    expectNear(TransformMatrix::rotateAroundX(kPi / 2) * Point(0, 1, 0), Point(0, 0, 1));
    expectNear(TransformMatrix::rotateAroundY(kPi / 2) * Point(0, 0, 1), Point(1, 0, 0));
    // The first factor adds y to x, the second adds z to x and the third adds z to y. With (0, 2,
    // 3), the point (0, 0, 1) therefore becomes (2, 3, 1).
    EXPECT_EQ(TransformMatrix::shear(1, 0, 0) * Point(0, 1, 0), Point(1, 1, 0));
    EXPECT_EQ(TransformMatrix::shear(0, 2, 3) * Point(0, 0, 1), Point(2, 3, 1));
    EXPECT_EQ(TransformMatrix::scale(Point(2, 3, 4)) * Point(1, 1, 1), Point(2, 3, 4));

    const Quad q = TransformMatrix::translate(1, 1, 0) * Quad(Rect<double>(0, 0, 4, 2));
    EXPECT_EQ(q.bottomLeft(), Point(1, 1, 0));
    EXPECT_EQ(q.topRight(), Point(5, 3, 0));
}

TEST(TransformMatrix, AppendActsFirstPrependActsLast) {
    TransformMatrix appended = TransformMatrix::translate(1, 0, 0);
    appended.append(TransformMatrix::scale(2, 2, 2));
    // The appended scaling acts before the move: 1 doubles to 2 and then moves to 3. With prepend
    // the move comes first, 1 to 2, and doubling gives 4.
    EXPECT_EQ(appended * Point(1, 0, 0), Point(3, 0, 0));

    TransformMatrix prepended = TransformMatrix::translate(1, 0, 0);
    prepended.prepend(TransformMatrix::scale(2, 2, 2));
    EXPECT_EQ(prepended * Point(1, 0, 0), Point(4, 0, 0));

    TransformMatrix viaOperator = TransformMatrix::translate(1, 0, 0);
    viaOperator *= TransformMatrix::scale(2, 2, 2);
    EXPECT_EQ(viaOperator, appended);
    EXPECT_EQ(TransformMatrix::translate(1, 0, 0) * TransformMatrix::scale(2, 2, 2), appended);
}

TEST(TransformMatrix, ElementArithmetic) {
    const TransformMatrix s = sample();
    TransformMatrix sum = s + s;
    EXPECT_EQ(sum, s * 2.0);
    sum -= s;
    EXPECT_EQ(sum, s);
    TransformMatrix scaled = s;
    scaled *= 0.5;
    // The matrix is its own argument here, so adding must cope with a right-hand side that changes
    // along with the target.
    scaled += scaled;
    EXPECT_EQ(scaled, s);
}

TEST(TransformMatrix, NaNNeverComparesEqual) {
    TransformMatrix a;
    a(1, 2) = std::numeric_limits<double>::quiet_NaN();
    // The copy holds NaN in the same place, so comparing raw bytes could call the two equal.
    // Equality has to compare the elements as doubles, where NaN differs even from itself.
    const TransformMatrix b = a;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
}

TEST(TransformMatrix, TransposeAndRowOperations) {
    const TransformMatrix s = sample();
    const TransformMatrix t = s.transposed();
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_EQ(t(r, c), s(c, r));
    TransformMatrix m = t;
    m.transpose();
    EXPECT_EQ(m, s);

    m.rowOpMultiply(1, 2);
    EXPECT_EQ(m.row(1), Point(2, 6, 2));
    EXPECT_EQ(m(1, 3), -2);
    // Row operations cover all four columns, unlike setRow. Row 1 is already doubled, so adding it
    // -1 times turns (2, 1, 0, 3) into (2 - 2, 1 - 6, 0 - 2, 3 + 2) = (0, -5, -2, 5).
    m.rowOpAddRow(0, 1, -1);
    EXPECT_EQ(m.row(0), Point(0, -5, -2));
    EXPECT_EQ(m(0, 3), 5);
    m.rowOpSwapRow(0, 3);
    EXPECT_EQ(m(0, 0), 0.5);
    EXPECT_EQ(m(3, 3), 5);
}

TEST(TransformMatrix, DeterminantAndInverse) {
    EXPECT_DOUBLE_EQ(TransformMatrix::scale(2, 4, 8).determinant(), 64);
    EXPECT_DOUBLE_EQ(TransformMatrix::rotateAroundZ(0.3).determinant(), 1);
    EXPECT_EQ(TransformMatrix::scale(2, 4, 8).inverse(), TransformMatrix::scale(0.5, 0.25, 0.125));

    const TransformMatrix s = sample();
    EXPECT_NEAR(s.determinant(), s.transposed().determinant(), 1e-12);
    expectNear(s * s.inverse(), TransformMatrix());
    expectNear(s.inverse() * s, TransformMatrix());
    expectNear(TransformMatrix::translate(1, 2, 3).inverse(), TransformMatrix::translate(-1, -2, -3));

    TransformMatrix singular = s;
    singular.setRow(2, Point(0, 0, 0));
    // setRow left the 2 in the last column, so it is cleared separately; with it in place the row
    // would not be zero and the matrix not singular.
    singular(2, 3) = 0;
    EXPECT_EQ(singular.determinant(), 0);
    // Inverting a singular matrix raises no error but yields infinities or NaN, so a caller that
    // may meet one has to look at the determinant or the result.
    const TransformMatrix inv = singular.inverse();
    bool nonFinite = false;
    for (unsigned i = 0; i < 16; ++i)
        nonFinite = nonFinite || !std::isfinite(inv.data()[i]);
    EXPECT_TRUE(nonFinite);
}

TEST(TransformMatrix, LuDecompositionFactorsWithoutPivoting) {
    const TransformMatrix s = sample();
    TransformMatrix l, u;
    s.luDecomposition(l, u);
    for (unsigned r = 0; r < 4; ++r) {
        EXPECT_NEAR(l(r, r), 1, 1e-12);
        // One loop covers both triangles: l(r, c) lies above the diagonal, and u(c, r), with its
        // indices swapped, below it. The zeros in L are exact, while those in U are left over from
        // subtractions and may carry rounding.
        for (unsigned c = r + 1; c < 4; ++c) {
            EXPECT_EQ(l(r, c), 0);
            EXPECT_NEAR(u(c, r), 0, 1e-12);
        }
    }
    // The multipliers in L reproduce the matrix: L * U = s.
    expectNear(l * u, s);

    // A zero pivot leaves that column of L with its raw values.
    double const v[] = {0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    TransformMatrix zl, zu;
    TransformMatrix(v).luDecomposition(zl, zu);
    // The first pivot is 0, so the 2 below it is kept undivided and nothing is subtracted in U.
    // The product does not give the matrix back in this case: element (1, 1) of L * U is 2 * 1 =
    // 2, where the input has 0.
    EXPECT_EQ(zl(1, 0), 2);
    EXPECT_EQ(zu, TransformMatrix(v));
}

TEST(TransformMatrix, NormalizeColumnVectorsDividesByRowThree) {
    double const v[] = {2, 3, 4, 5, 4, 6, 8, 10, 6, 9, 12, 15, 2, 3, 4, 0};
    TransformMatrix m(v);
    // Each column is divided by its own element in row 3, so (2, 4, 6, 2) becomes (1, 2, 3, 1).
    // The last column has 0 there and is divided all the same: 5 / 0 gives infinity and 0 / 0
    // gives NaN.
    m.normalizeColumnVectors();
    EXPECT_EQ(m.column(0), Point(1, 2, 3));
    EXPECT_EQ(m.column(1), Point(1, 2, 3));
    EXPECT_EQ(m(3, 0), 1);
    EXPECT_TRUE(std::isnan(m(3, 3)));
    EXPECT_TRUE(std::isinf(m(0, 3)));
}

TEST(TransformMatrix, QuadBuilderPutsPointsInColumns) {
    const Point corners[] = {Point(0, 0, 0), Point(0, 2, 1), Point(4, 2, 2), Point(4, 0, 3)};
    // Corner j becomes column j with a 1 below it in row 3, so that a multiplication from the left
    // treats it as a position and moves apply to it. Row 2 collects the z values 0 to 3.
    const TransformMatrix m = TransformMatrix::quad(corners);
    EXPECT_EQ(m.column(2), Point(4, 2, 2));
    EXPECT_EQ(m.row(2), Point(0, 1, 2));
    EXPECT_EQ(m(2, 3), 3);
    for (unsigned j = 0; j < 4; ++j)
        EXPECT_EQ(m(3, j), 1);
}

TEST(TransformMatrix, Cameras) {
    // A camera that looks down the negative z axis with y up needs no turning, so just the move of
    // the eye to the origin remains.
    EXPECT_EQ(TransformMatrix::cameraLookAt(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0)),
              TransformMatrix::translate(0, 0, -10));

    // Left-handed, laid out for row vectors: the eye maps to the origin.
    const Point eye(1, 2, -5);
    const TransformMatrix lh = TransformMatrix::cameraLookAtLH(eye, Point(1, 2, 0), Point(0, 1, 0));
    expectNear(lh.transposed() * eye, Point(0, 0, 0));
    // This camera looks toward positive z. A point at z = 1 lies 6 in front of the eye at z = -5
    // and gets depth +6, whereas the camera above gives what lies in front of it a negative z.
    expectNear(lh.transposed() * Point(1, 2, 1), Point(0, 0, 6));
}

TEST(TransformMatrix, Projections) {
    // The arguments are the full opening angle, the aspect ratio, and the near and far distances.
    // 1 / tan(pi / 4) is 1, halved for x by the aspect of 2; the depth terms are -(11 + 1) / (11 -
    // 1) = -1.2 and -2 * 11 * 1 / 10 = -2.2.
    const TransformMatrix p = TransformMatrix::perspectiveProjection(kPi / 2, 2, 1, 11);
    EXPECT_NEAR(p(0, 0), 0.5, 1e-12);
    EXPECT_NEAR(p(1, 1), 1, 1e-12);
    EXPECT_DOUBLE_EQ(p(2, 2), -1.2);
    EXPECT_DOUBLE_EQ(p(2, 3), -2.2);
    EXPECT_EQ(p(3, 2), -1);
    EXPECT_EQ(p(3, 3), 0);
    // The near plane maps to -1, the far plane to +1.
    EXPECT_NEAR((p * Point(0, 0, -1)).z(), -1, 1e-12);
    // Row 2 gives 13.2 - 2.2 = 11 and row 3 gives 11, so the result is 1 only because multiplying
    // a point also divides by its fourth coordinate.
    EXPECT_NEAR((p * Point(0, 0, -11)).z(), 1, 1e-12);

    const TransformMatrix lh = TransformMatrix::perspectiveProjectionLH(kPi / 2, 1, 1, 11);
    // Here the depth terms are 11 / 10 and -1 * 11 / 10, which map depths 1 to 11 onto 0 to 1
    // instead of -1 to 1.
    EXPECT_DOUBLE_EQ(lh(2, 2), 1.1);
    EXPECT_EQ(lh(2, 3), 1);
    EXPECT_DOUBLE_EQ(lh(3, 2), -1.1);

    // From the eye (1, 2, 10) onto z = 0: the line through (3, 4, 5) meets it at (5, 6).
    const TransformMatrix e = TransformMatrix::perspectiveProjection(Point(1, 2, 10), 0);
    // The point lies halfway between the eye and the plane in z, so its offset (2, 2) from the eye
    // doubles to (4, 4), which gives x = 1 + 4 and y = 2 + 4.
    const Point projected = e * Point(3, 4, 5);
    EXPECT_NEAR(projected.x(), 5, 1e-12);
    EXPECT_NEAR(projected.y(), 6, 1e-12);
    // The resulting z is 10, not the 0 of the plane, so only x and y give the place on the plane.
    EXPECT_NEAR(projected.z(), 5.0 * 10 / (10 - 5), 1e-12);
}
