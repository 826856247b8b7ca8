// The 4x4 matrix of doubles that places visual objects: composed by the
// transform parameters, chained and inverted by the graphics code, applied to
// points and quads by the preview and the renderers. Points are column vectors
// (x, y, z, 1); elements are stored row by row. A plain value: any thread may
// use its own copies. Singular or non-finite matrices are allowed and simply
// propagate infinities and not-a-numbers.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/VtObject.h"

#include <array>
#include <iosfwd>
#include <string>

namespace VtMediaLib {

class TransformMatrix : public VtObject {
public:
    // The identity.
    TransformMatrix();
    // Sixteen values, row by row.
    explicit TransformMatrix(double const* values);

    std::string description() const override;

    // Element (row, column); the caller keeps both within 0 to 3.
    double& at(unsigned r, unsigned c) { return m_m[4 * r + c]; }
    double at(unsigned r, unsigned c) const { return m_m[4 * r + c]; }
    double& operator()(unsigned r, unsigned c) { return m_m[4 * r + c]; }
    double operator()(unsigned r, unsigned c) const { return m_m[4 * r + c]; }
    double const* data() const { return m_m.data(); }

    Point row(unsigned i) const { return Point(at(i, 0), at(i, 1), at(i, 2)); }
    Point column(unsigned i) const { return Point(at(0, i), at(1, i), at(2, i)); }
    // Set the first three elements of a row or column; the fourth stays.
    void setRow(unsigned i, Point const& p);
    void setColumn(unsigned i, Point const& p);

    TransformMatrix& operator+=(TransformMatrix const& b);
    TransformMatrix& operator-=(TransformMatrix const& b);
    TransformMatrix operator+(TransformMatrix const& b) const;
    TransformMatrix& operator*=(double factor);
    TransformMatrix operator*(double factor) const;

    // this = this * b: b acts on points first.
    TransformMatrix& append(TransformMatrix const& b);
    // this = b * this: b acts on points last.
    TransformMatrix& prepend(TransformMatrix const& b);
    TransformMatrix& operator*=(TransformMatrix const& b) { return append(b); }
    TransformMatrix operator*(TransformMatrix const& b) const;

    // Exact comparison of all sixteen elements; a not-a-number never compares equal.
    bool operator==(TransformMatrix const& b) const;
    bool operator!=(TransformMatrix const& b) const { return !(*this == b); }

    void transpose();
    TransformMatrix transposed() const;
    double determinant() const;
    // No test for a zero determinant: a singular matrix gives non-finite elements.
    TransformMatrix inverse() const;
    // Factors without pivoting into a unit lower and an upper triangular matrix.
    void luDecomposition(TransformMatrix& l, TransformMatrix& u) const;

    void rowOpMultiply(unsigned r, double k);
    void rowOpAddRow(unsigned r, unsigned s, double k);
    void rowOpSwapRow(unsigned a, unsigned b);
    // Divides every column by its row-3 element.
    void normalizeColumnVectors();

    // The point transformed and divided by w (w is not checked).
    Point operator*(Point const& p) const;
    Quad operator*(Quad const& q) const;

    static TransformMatrix translate(double x, double y, double z);
    static TransformMatrix translate(Point const& p) { return translate(p.x(), p.y(), p.z()); }
    static TransformMatrix scale(double x, double y, double z);
    static TransformMatrix scale(Point const& p) { return scale(p.x(), p.y(), p.z()); }
    // x' = x + a*y + b*z, y' = y + c*z.
    static TransformMatrix shear(double a, double b, double c);
    static TransformMatrix rotateAroundX(double t);
    static TransformMatrix rotateAroundY(double t);
    static TransformMatrix rotateAroundZ(double t);
    // Column j is (x, y, z, 1) of points[j]; four points.
    static TransformMatrix quad(Point const* points);
    static TransformMatrix cameraLookAt(Point const& eye, Point const& at, Point const& up);
    static TransformMatrix cameraLookAtLH(Point const& eye, Point const& at, Point const& up);
    static TransformMatrix perspectiveProjection(double fovY, double aspect, double zNear, double zFar);
    static TransformMatrix perspectiveProjectionLH(double fovY, double aspect, double zNear, double zFar);
    // Projects from the eye point onto the plane z = planeZ.
    static TransformMatrix perspectiveProjection(Point const& eye, double planeZ);

private:
    static TransformMatrix zero();

    std::array<double, 16> m_m;
};

// "{{a,b,c,d},{...},{...},{...}}" with no blanks.
std::ostream& operator<<(std::ostream& os, TransformMatrix const& m);
// Any single non-blank character is accepted where a brace or comma stands;
// a failed read keeps the previous matrix.
std::istream& operator>>(std::istream& is, TransformMatrix& m);

} // namespace VtMediaLib
