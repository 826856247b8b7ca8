/*
 * Builds, combines, factors and applies 4x4 matrices held as sixteen doubles in row order. The
 * builders start from the identity or from zero() and set single elements; the value-returning
 * operators copy this matrix and run the in-place form on the copy. determinant() and inverse()
 * both rest on minor3. Points are multiplied as columns, so translation sits in column 3 and row 3
 * yields w, while the two LH camera builders use the transposed layout for row vectors. Angles are
 * in radians.
 */
#include "medialib/datatypes/TransformMatrix.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

namespace VtMediaLib {

namespace {

// Determinant of the 3x3 matrix of m without row r and column c, expanded
// along its first row.
double minor3(TransformMatrix const& m, unsigned r, unsigned c) {
    // Lists the three rows and columns that remain: r = 1 gives rows {0, 2, 3}. Both r and c must
    // be 0 to 3; a larger value would exclude nothing and write a fourth index past the array.
    unsigned rows[3], cols[3];
    for (unsigned i = 0, n = 0; i < 4; ++i)
        if (i != r)
            rows[n++] = i;
    for (unsigned i = 0, n = 0; i < 4; ++i)
        if (i != c)
            cols[n++] = i;
    auto e = [&](unsigned i, unsigned j) { return m(rows[i], cols[j]); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

} // namespace

TransformMatrix::TransformMatrix() : m_m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

TransformMatrix::TransformMatrix(double const* values) {
    for (std::size_t i = 0; i < 16; ++i)
        m_m[i] = values[i];
}

TransformMatrix TransformMatrix::zero() {
    TransformMatrix m;
    m.m_m.fill(0.0);
    return m;
}

// Formats through a stream of its own, so elements show the default six significant digits.
// operator>> can read this layout too, because it skips blanks and line ends.
std::string TransformMatrix::description() const {
    std::ostringstream out;
    out << "{\n";
    for (unsigned r = 0; r < 4; ++r) {
        out << '{' << at(r, 0) << ", " << at(r, 1) << ", " << at(r, 2) << ", " << at(r, 3) << '}';
        if (r < 3)
            out << ',';
        out << '\n';
    }
    out << '}';
    return out.str();
}

void TransformMatrix::setRow(unsigned i, Point const& p) {
    at(i, 0) = p.x();
    at(i, 1) = p.y();
    at(i, 2) = p.z();
}

void TransformMatrix::setColumn(unsigned i, Point const& p) {
    at(0, i) = p.x();
    at(1, i) = p.y();
    at(2, i) = p.z();
}

TransformMatrix& TransformMatrix::operator+=(TransformMatrix const& b) {
    for (std::size_t i = 0; i < 16; ++i)
        m_m[i] += b.m_m[i];
    return *this;
}

TransformMatrix& TransformMatrix::operator-=(TransformMatrix const& b) {
    for (std::size_t i = 0; i < 16; ++i)
        m_m[i] -= b.m_m[i];
    return *this;
}

TransformMatrix TransformMatrix::operator+(TransformMatrix const& b) const {
    TransformMatrix m(*this);
    return m += b;
}

// Row 3 is scaled as well, so w grows with x, y and z: the identity times 2 still maps (3, 0, 0)
// to 6 / 2 = 3. Use scale() to change the size of an object.
TransformMatrix& TransformMatrix::operator*=(double factor) {
    for (double& v : m_m)
        v *= factor;
    return *this;
}

TransformMatrix TransformMatrix::operator*(double factor) const {
    TransformMatrix m(*this);
    return m *= factor;
}

// With translate(1, 0, 0) as this matrix and scale(2, 2, 2) as b, x = 3 is first doubled to 6 and
// then moved to 7. prepend with the same two gives (3 + 1) * 2 = 8.
TransformMatrix& TransformMatrix::append(TransformMatrix const& b) {
    // Each result element needs a whole row of the previous values, which the loop overwrites as
    // it goes.
    const TransformMatrix old(*this);
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            at(i, j) = old(i, 0) * b(0, j) + old(i, 1) * b(1, j) + old(i, 2) * b(2, j) + old(i, 3) * b(3, j);
    return *this;
}

TransformMatrix& TransformMatrix::prepend(TransformMatrix const& b) {
    const TransformMatrix old(*this);
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            at(i, j) = b(i, 0) * old(0, j) + b(i, 1) * old(1, j) + b(i, 2) * old(2, j) + b(i, 3) * old(3, j);
    return *this;
}

// The product is built in a copy, so b may be this very matrix, as in m * m.
TransformMatrix TransformMatrix::operator*(TransformMatrix const& b) const {
    TransformMatrix m(*this);
    return m.append(b);
}

// A matrix holding a not-a-number differs even from itself, so a shortcut for equal addresses
// would change the result. Zero and minus zero compare equal.
bool TransformMatrix::operator==(TransformMatrix const& b) const {
    for (std::size_t i = 0; i < 16; ++i)
        if (!(m_m[i] == b.m_m[i]))
            return false;
    return true;
}

void TransformMatrix::transpose() {
    // c starts right of the diagonal so that each pair is swapped once; a full loop would swap
    // every pair back.
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = r + 1; c < 4; ++c)
            std::swap(at(r, c), at(c, r));
}

TransformMatrix TransformMatrix::transposed() const {
    TransformMatrix m(*this);
    m.transpose();
    return m;
}

// Cofactor expansion along row 0, with signs alternating from plus.
double TransformMatrix::determinant() const {
    return at(0, 0) * minor3(*this, 0, 0) - at(0, 1) * minor3(*this, 0, 1) + at(0, 2) * minor3(*this, 0, 2) -
           at(0, 3) * minor3(*this, 0, 3);
}

TransformMatrix TransformMatrix::inverse() const {
    // Adjugate: element (i, j) is the cofactor of element (j, i).
    TransformMatrix adj;
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j) {
            double const sign = ((i + j) % 2 == 0) ? 1.0 : -1.0;
            // The indices of the minor are swapped on purpose: this transposes the cofactors in
            // the same pass.
            adj(i, j) = sign * minor3(*this, j, i);
        }
    // Row 0 times column 0 of the adjugate is the expansion along row 0, so the determinant needs
    // no further minors.
    double const det =
        at(0, 0) * adj(0, 0) + at(0, 1) * adj(1, 0) + at(0, 2) * adj(2, 0) + at(0, 3) * adj(3, 0);
    return adj * (1.0 / det);
}

// Gaussian elimination, one column at a time: u starts as this matrix and l collects the
// multipliers. With pivot 2 and a 6 below it, factor is -3, which clears the 6 in u, and l
// receives 6 / 2 = 3. If no pivot is zero, l * u gives this matrix back.
void TransformMatrix::luDecomposition(TransformMatrix& l, TransformMatrix& u) const {
    u = *this;
    l = TransformMatrix();
    for (unsigned i = 0; i < 3; ++i) {
        double const pivot = u(i, i);
        // Holds the pivot only until the scaling below divides the column by it and leaves 1 on
        // the diagonal.
        l(i, i) = pivot != 0.0 ? pivot : 1.0;
        for (unsigned j = i + 1; j < 4; ++j) {
            double const factor = u(i, i) != 0.0 ? -u(j, i) / u(i, i) : 0.0;
            // Must be saved before the next loop, which clears this element of u.
            l(j, i) = u(j, i);
            for (unsigned k = 0; k < 4; ++k)
                u(j, k) += factor * u(i, k);
        }
        double const q = l(i, i);
        double const scale = q != 0.0 ? 1.0 / q : 0.0;
        for (unsigned k = i; k < 4; ++k)
            l(k, i) *= scale;
    }
}

void TransformMatrix::rowOpMultiply(unsigned r, double k) {
    for (unsigned c = 0; c < 4; ++c)
        at(r, c) *= k;
}

// With r and s different the determinant is unchanged, whereas rowOpMultiply multiplies it by k
// and rowOpSwapRow on two different rows flips its sign.
void TransformMatrix::rowOpAddRow(unsigned r, unsigned s, double k) {
    for (unsigned c = 0; c < 4; ++c)
        at(r, c) += k * at(s, c);
}

void TransformMatrix::rowOpSwapRow(unsigned a, unsigned b) {
    for (unsigned c = 0; c < 4; ++c)
        std::swap(at(a, c), at(b, c));
}

// A column (2, 4, 6, 2) becomes (1, 2, 3, 1). A column with 0 in row 3 turns non-finite.
void TransformMatrix::normalizeColumnVectors() {
    // In storage order, so row 3 is divided by itself last.
    for (std::size_t n = 0; n < 16; ++n)
        m_m[n] /= m_m[12 + n % 4];
}

Point TransformMatrix::operator*(Point const& p) const {
    double const x = p.x(), y = p.y(), z = p.z();
    // For matrices whose row 3 is (0, 0, 0, 1), such as translations, scales and rotations, w is 1
    // and the division changes nothing.
    double const w = at(3, 0) * x + at(3, 1) * y + at(3, 2) * z + at(3, 3);
    return Point((at(0, 0) * x + at(0, 1) * y + at(0, 2) * z + at(0, 3)) / w,
                 (at(1, 0) * x + at(1, 1) * y + at(1, 2) * z + at(1, 3)) / w,
                 (at(2, 0) * x + at(2, 1) * y + at(2, 2) * z + at(2, 3)) / w);
}

// Each corner is divided by its own w, so a perspective matrix can turn a rectangle into a
// trapezoid.
Quad TransformMatrix::operator*(Quad const& q) const {
    return Quad(*this * q.bottomLeft(), *this * q.topLeft(), *this * q.topRight(), *this * q.bottomRight());
}

TransformMatrix TransformMatrix::translate(double x, double y, double z) {
    TransformMatrix m;
    m(0, 3) = x;
    m(1, 3) = y;
    m(2, 3) = z;
    return m;
}

TransformMatrix TransformMatrix::scale(double x, double y, double z) {
    TransformMatrix m = zero();
    m(0, 0) = x;
    m(1, 1) = y;
    m(2, 2) = z;
    // zero() cleared this element too; without the 1, w would be 0 for every point.
    m(3, 3) = 1;
    return m;
}

TransformMatrix TransformMatrix::shear(double a, double b, double c) {
    TransformMatrix m;
    m(0, 1) = a;
    m(0, 2) = b;
    m(1, 2) = c;
    return m;
}

// A positive angle turns y toward z: a quarter turn takes (0, 1, 0) to (0, 0, 1).
TransformMatrix TransformMatrix::rotateAroundX(double t) {
    TransformMatrix m = zero();
    m(0, 0) = 1;
    m(1, 1) = std::cos(t);
    m(1, 2) = -std::sin(t);
    m(2, 1) = std::sin(t);
    m(2, 2) = std::cos(t);
    m(3, 3) = 1;
    return m;
}

// A positive angle turns z toward x, which is why the minus sign sits below the diagonal here and
// above it in the other two rotations.
TransformMatrix TransformMatrix::rotateAroundY(double t) {
    TransformMatrix m = zero();
    m(0, 0) = std::cos(t);
    m(0, 2) = std::sin(t);
    m(1, 1) = 1;
    m(2, 0) = -std::sin(t);
    m(2, 2) = std::cos(t);
    m(3, 3) = 1;
    return m;
}

// A positive angle turns x toward y: a quarter turn takes (1, 0, 0) to (0, 1, 0).
TransformMatrix TransformMatrix::rotateAroundZ(double t) {
    TransformMatrix m = zero();
    m(0, 0) = std::cos(t);
    m(0, 1) = -std::sin(t);
    m(1, 0) = std::sin(t);
    m(1, 1) = std::cos(t);
    m(2, 2) = 1;
    m(3, 3) = 1;
    return m;
}

// Prepending a transform and then calling normalizeColumnVectors() moves all four points at once,
// including the division by w.
TransformMatrix TransformMatrix::quad(Point const* points) {
    TransformMatrix m;
    for (unsigned j = 0; j < 4; ++j) {
        m(0, j) = points[j].x();
        m(1, j) = points[j].y();
        m(2, j) = points[j].z();
        m(3, j) = 1;
    }
    return m;
}

TransformMatrix TransformMatrix::cameraLookAt(Point const& eye, Point const& at, Point const& up) {
    const Point f = (at - eye).normalized();
    const Point u0 = up.normalized();
    const Point s = f.crossProduct(u0);
    const Point u = s.crossProduct(f);
    TransformMatrix m = zero();
    m.setRow(0, s);
    m.setRow(1, u);
    m.setRow(2, -f);
    m(0, 3) = -eye.x();
    m(1, 3) = -eye.y();
    m(2, 3) = -eye.z();
    m(3, 3) = 1;
    return m;
}

// Axes go into columns and the offsets into row 3, the layout for a row vector times the matrix.
// Transpose the result before using it with operator*(Point). The eye itself maps to the origin,
// and up must not be parallel to the viewing direction, or xAxis has no length to normalize.
TransformMatrix TransformMatrix::cameraLookAtLH(Point const& eye, Point const& at, Point const& up) {
    const Point zAxis = (at - eye).normalized();
    const Point xAxis = up.crossProduct(zAxis).normalized();
    const Point yAxis = zAxis.crossProduct(xAxis);
    TransformMatrix m = zero();
    m.setColumn(0, xAxis);
    m.setColumn(1, yAxis);
    m.setColumn(2, zAxis);
    m(3, 0) = -(xAxis * eye);
    m(3, 1) = -(yAxis * eye);
    m(3, 2) = -(zAxis * eye);
    m(3, 3) = 1;
    return m;
}

// The camera looks along negative z: z = -zNear ends at depth -1 and z = -zFar at 1 after the
// division by w = -z. fovY is the full vertical angle, so a right angle gives yScale 1. aspect
// must not be 0, nor zNear equal to zFar.
TransformMatrix TransformMatrix::perspectiveProjection(double fovY, double aspect, double zNear,
                                                       double zFar) {
    double const yScale = 1.0 / std::tan(fovY / 2);
    TransformMatrix m = zero();
    m(0, 0) = yScale / aspect;
    m(1, 1) = yScale;
    m(2, 2) = (zFar + zNear) / (zNear - zFar);
    m(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    m(3, 2) = -1;
    return m;
}

// Laid out for row vectors like cameraLookAtLH, with w = z: depth runs from 0 at zNear to 1 at
// zFar.
TransformMatrix TransformMatrix::perspectiveProjectionLH(double fovY, double aspect, double zNear,
                                                         double zFar) {
    double const yScale = 1.0 / std::tan(fovY / 2);
    TransformMatrix m = zero();
    m(0, 0) = yScale / aspect;
    m(1, 1) = yScale;
    m(2, 2) = zFar / (zFar - zNear);
    m(2, 3) = 1;
    m(3, 2) = -zNear * zFar / (zFar - zNear);
    return m;
}

// Here w is (eye.z - z) / k, which is 1 on the plane, so points there stay put. With the eye at
// (0, 0, 10) and planeZ 0, the point (2, 0, 5) has w = 0.5 and lands at x = 4. The eye must not
// lie in the plane, since k would be 0.
TransformMatrix TransformMatrix::perspectiveProjection(Point const& eye, double planeZ) {
    double const k = eye.z() - planeZ;
    TransformMatrix m = zero();
    m(0, 0) = 1;
    m(1, 1) = 1;
    m(2, 2) = 1;
    m(0, 2) = -eye.x() / k;
    m(0, 3) = eye.x() * planeZ / k;
    m(1, 2) = -eye.y() / k;
    m(1, 3) = eye.y() * planeZ / k;
    m(3, 2) = -1 / k;
    m(3, 3) = eye.z() / k;
    return m;
}

// Digits follow the precision set on os, so raise it first if the values must survive being read
// back exactly.
std::ostream& operator<<(std::ostream& os, TransformMatrix const& m) {
    os << '{';
    for (unsigned r = 0; r < 4; ++r) {
        if (r > 0)
            os << ',';
        os << '{' << m(r, 0) << ',' << m(r, 1) << ',' << m(r, 2) << ',' << m(r, 3) << '}';
    }
    return os << '}';
}

std::istream& operator>>(std::istream& is, TransformMatrix& m) {
    char separator = 0;
    // Elements are gathered here so that input failing halfway leaves m whole.
    TransformMatrix read;
    is >> separator;
    for (unsigned r = 0; r < 4; ++r) {
        is >> separator;
        for (unsigned c = 0; c < 4; ++c) {
            is >> read(r, c);
            if (c < 3)
                is >> separator;
        }
        is >> separator;
        // A separator stands between rows but not after the last one, where the closing brace
        // follows.
        if (r < 3)
            is >> separator;
    }
    is >> separator;
    if (is)
        m = read;
    return is;
}

} // namespace VtMediaLib
