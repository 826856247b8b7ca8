/*
 * Composes a matrix from its components by appending one factor after another, and takes it apart
 * from the outside in. Every decomposition first strips anchor, translation and shear through one
 * shared step, which leaves rotation times scale; the variants differ only in how they split that
 * product. Window mapping is separate: it goes through the product of projection and model, or
 * through its inverse on the way back.
 */
#include "medialib/datatypes/GraphicsUtil.h"

#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/VectorUtil.h"

#include <cmath>
#include <numbers>

namespace VtMediaLib {

TransformMatrix GraphicsUtil::calcTransformFromComponents(double const* scale, Point const& translation,
                                                          double const* rotation, double const* shear,
                                                          Point const& anchor) {
    // Appended factors act on a point in reverse order: it is moved by -anchor first, then
    // sheared, scaled, turned about z, y and x, and translated last. The decompositions below rely
    // on exactly this order.
    TransformMatrix m;
    m.append(TransformMatrix::translate(translation));
    m.append(TransformMatrix::rotateAroundX(rotation[0]));
    m.append(TransformMatrix::rotateAroundY(rotation[1]));
    m.append(TransformMatrix::rotateAroundZ(rotation[2]));
    m.append(TransformMatrix::scale(scale[0], scale[1], scale[2]));
    m.append(TransformMatrix::shear(shear[0], shear[1], shear[2]));
    m.append(TransformMatrix::translate(-anchor));
    return m;
}

void GraphicsUtil::calcTranslationAndShearFromTransform(TransformMatrix const& m, TransformMatrix& r,
                                                        Point& translation, double* shear,
                                                        Point const& anchor) {
    r = m;
    // The anchor was subtracted before everything else; take its term back
    // out of the translation column.
    if (anchor != Point(0, 0, 0)) {
        // Column 3 holds the translation minus the upper 3x3 part times the anchor, so adding that
        // product back leaves the translation alone.
        for (unsigned i = 0; i < 3; ++i)
            r(i, 3) += VectorUtil::dotProduct(r.row(i), anchor);
    }
    translation = r.column(3);
    r.setColumn(3, Point(0, 0, 0));

    // Rotation times scale has orthogonal columns; the shear is what makes
    // the columns of r lean on each other (Gram-Schmidt coefficients).
    Point const c0 = r.column(0);
    Point const c1 = r.column(1);
    Point const c2 = r.column(2);
    double const d00 = VectorUtil::dotProduct(c0, c0);
    double const d01 = VectorUtil::dotProduct(c0, c1);
    double const d02 = VectorUtil::dotProduct(c0, c2);
    double const d11 = VectorUtil::dotProduct(c1, c1);
    double const d12 = VectorUtil::dotProduct(c1, c2);
    // For columns (2,0,0), (1,3,0), (0,3,5) the products are d00 = 4, d01 = 2, d02 = 0, d11 = 10
    // and d12 = 9, so the shears are 2/4 = 0.5, 0 and 36/36 = 1. The steps below then leave
    // (2,0,0), (0,3,0) and (0,0,5). A first column of zero length, or parallel first two columns,
    // makes a divisor zero.
    shear[0] = d01 / d00;
    shear[1] = d02 / d00;
    shear[2] = (d00 * d12 - d01 * d02) / (d00 * d11 - d01 * d01);

    // Multiply by the inverse shear; column 2 first, while column 1 is
    // still the sheared one.
    for (unsigned row = 0; row < 4; ++row)
        r(row, 2) += (shear[0] * shear[2] - shear[1]) * r(row, 0) - shear[2] * r(row, 1);
    for (unsigned row = 0; row < 4; ++row)
        r(row, 1) += -shear[0] * r(row, 0);
}

namespace {

// Divides the first three rows of each column by the matching scale.
void divideColumnsByScale(TransformMatrix& r, double const* scale) {
    // The translation column and the last row stay as they are. A negative scale also flips its
    // column, which the variant with given signs depends on.
    for (unsigned col = 0; col < 3; ++col) {
        double const factor = 1.0 / scale[col];
        for (unsigned row = 0; row < 3; ++row)
            r(row, col) *= factor;
    }
}

} // namespace

void GraphicsUtil::calcComponentsFromTransform(TransformMatrix const& m, double* scale, Point& translation,
                                               double* rotation, double* shear, Point const& anchor) {
    TransformMatrix r;
    calcTranslationAndShearFromTransform(m, r, translation, shear, anchor);
    // Column lengths carry no sign: scales of -2 and -3 on x and y come back as 2 and 3, with a
    // half turn about z. The lengths must be taken before the columns are divided by them.
    for (unsigned i = 0; i < 3; ++i)
        scale[i] = VectorUtil::length(r.column(i));
    divideColumnsByScale(r, scale);
    calcRotationXYZFromRotationMatrix(r, rotation[0], rotation[1], rotation[2]);
}

void GraphicsUtil::calcComponentsFromTransformGivenScale(TransformMatrix const& m, double const* givenScale,
                                                         double* scale, Point& translation, double* rotation,
                                                         double* shear, Point const& anchor) {
    TransformMatrix r;
    calcTranslationAndShearFromTransform(m, r, translation, shear, anchor);
    // Only the sign of the given scale matters, not its size, and 0 counts as positive.
    for (unsigned i = 0; i < 3; ++i)
        scale[i] = VectorUtil::length(r.column(i)) * (givenScale[i] >= 0 ? 1.0 : -1.0);
    divideColumnsByScale(r, scale);
    calcRotationXYZFromRotationMatrix(r, rotation[0], rotation[1], rotation[2]);
}

void GraphicsUtil::calcComponentsFromTransformGivenRotation(TransformMatrix const& m,
                                                            double const* givenRotation, double* scale,
                                                            Point& translation, double* rotation,
                                                            double* shear, Point const& anchor) {
    TransformMatrix r;
    calcTranslationAndShearFromTransform(m, r, translation, shear, anchor);
    // The inverse of Rx·Ry·Rz is the negated turns in the opposite order. Put in front of r, it
    // cancels the rotation and leaves the scales on the diagonal; whatever a rotation that does
    // not match leaves off the diagonal is dropped.
    TransformMatrix unrotate = TransformMatrix::rotateAroundZ(-givenRotation[2]);
    unrotate.append(TransformMatrix::rotateAroundY(-givenRotation[1]));
    unrotate.append(TransformMatrix::rotateAroundX(-givenRotation[0]));
    r.prepend(unrotate);
    for (unsigned i = 0; i < 3; ++i) {
        rotation[i] = givenRotation[i];
        scale[i] = r(i, i);
    }
}

void GraphicsUtil::calcRotationXYZFromRotationMatrix(TransformMatrix const& r, double& rx, double& ry,
                                                     double& rz) {
    // In Rx·Ry·Rz this entry is sin(ry). The other entries read in the first branch are a sine or
    // cosine of rx or rz times cos(ry), and at the limit cos(ry) is about 0.00001, too small to
    // divide by reliably.
    double const y = r(0, 2);
    if (y * y < 0.9999999999) {
        double const c = std::sqrt(1.0 - y * y);
        rx = std::atan2(-r(1, 2) / c, r(2, 2) / c);
        ry = std::atan2(y, c);
        rz = std::atan2(-r(0, 1) / c, r(0, 0) / c);
    } else {
        // Gimbal lock: x and z turn about the same axis, so put it all on z.
        rx = 0;
        ry = y > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
        // With rx at 0 the middle row is (sin rz, cos rz, 0), whichever way y points.
        rz = std::atan2(r(1, 0), r(1, 1));
    }
}

Point GraphicsUtil::project(Point const& p, TransformMatrix const& model, TransformMatrix const& projection,
                            Rect<int> const& viewport) {
    // Coordinates from -1 to 1 span the viewport: with x 10 and width 200, 0.5 lands at 10 + 200 ·
    // 1.5 / 2 = 160.
    Point const q = (projection * model) * p;
    return Point(static_cast<double>(viewport.x()) + static_cast<double>(viewport.width()) * (q.x() + 1) / 2,
                 static_cast<double>(viewport.y()) + static_cast<double>(viewport.height()) * (q.y() + 1) / 2,
                 (q.z() + 1) / 2);
}

Point GraphicsUtil::unProject(Point const& window, TransformMatrix const& model,
                              TransformMatrix const& projection, Rect<int> const& viewport) {
    // Undoes the same product that project() applies, so both must be given the same matrices and
    // viewport.
    TransformMatrix const inv = (projection * model).inverse();
    // In double: a zero-sized viewport must give inf/NaN, not an integer
    // division by zero.
    Point const n(
        (window.x() - static_cast<double>(viewport.x())) * 2 / static_cast<double>(viewport.width()) - 1,
        (window.y() - static_cast<double>(viewport.y())) * 2 / static_cast<double>(viewport.height()) - 1,
        window.z() * 2 - 1);
    return inv * n;
}

} // namespace VtMediaLib
