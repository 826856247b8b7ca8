/*
 * Keeps four corners as eight floats, x and y alternating, and edits them in place; crops, scaling
 * and flips return the object so that calls can be chained. Width and height come from corners 0,
 * 1 and 3 alone, so they describe the image only while it is a box parallel to the axes. Which of
 * y0 and y1 is smaller tells how the rows run, and the methods that look for the lowest corner
 * choose by it.
 */
#include "rendering/core/TextureCoordinates.h"

#include <cmath>
#include <utility>

namespace VtRenderLib {

TextureCoordinates::TextureCoordinates(VtMediaLib::Quad const& quad) {
    for (int i = 0; i < 4; ++i)
        setCorner(i, static_cast<float>(quad.at(i).x()), static_cast<float>(quad.at(i).y()));
}

void TextureCoordinates::setCorner(int i, float x, float y) {
    xAt(i) = x;
    yAt(i) = y;
}

TextureCoordinates& TextureCoordinates::setAsBox(float width, float height) {
    // Corner by corner, 640 by 360 gives (0, 0), (0, 360), (640, 360), (640, 0).
    m_values = {0, 0, 0, height, width, height, width, 0};
    return *this;
}

TextureCoordinates& TextureCoordinates::setAsFlippedBox(float width, float height) {
    m_values = {0, height, 0, 0, width, 0, width, height};
    return *this;
}

VtMediaLib::Quad TextureCoordinates::asQuad() const {
    return VtMediaLib::Quad(VtMediaLib::Point(x0(), y0(), 0), VtMediaLib::Point(x1(), y1(), 0),
                            VtMediaLib::Point(x2(), y2(), 0), VtMediaLib::Point(x3(), y3(), 0));
}

VtMediaLib::Point TextureCoordinates::originPoint() const {
    if (y1() > y0())
        return VtMediaLib::Point(x0(), y0(), 0);
    return VtMediaLib::Point(x1(), y1(), 0);
}

TextureCoordinates& TextureCoordinates::cropLeft(float d) {
    xAt(0) += d;
    xAt(1) += d;
    return *this;
}

TextureCoordinates& TextureCoordinates::cropRight(float d) {
    xAt(2) -= d;
    xAt(3) -= d;
    return *this;
}

TextureCoordinates& TextureCoordinates::cropTop(float d) {
    yAt(1) -= d;
    yAt(2) -= d;
    return *this;
}

TextureCoordinates& TextureCoordinates::cropBottom(float d) {
    yAt(0) += d;
    yAt(3) += d;
    return *this;
}

TextureCoordinates& TextureCoordinates::scale(float s) {
    // Scales about the texture's origin, so a box that does not start at 0 moves as well.
    for (float& v : m_values)
        v *= s;
    return *this;
}

TextureCoordinates& TextureCoordinates::offset(float dx, float dy) {
    for (int i = 0; i < 4; ++i) {
        xAt(i) += dx;
        yAt(i) += dy;
    }
    return *this;
}

float TextureCoordinates::width() const {
    return std::fabs(x3() - x0());
}

float TextureCoordinates::height() const {
    return std::fabs(y1() - y0());
}

VtMediaLib::Rect<float> TextureCoordinates::rect() const {
    // Starts at corner 0 even when flipped: a flipped box 360 high gives a y of 360, where
    // rectFlippedIfNeeded() gives 0.
    return VtMediaLib::Rect<float>(x0(), y0(), width(), height());
}

VtMediaLib::Rect<float> TextureCoordinates::rectFlippedIfNeeded() const {
    if (y0() < y1())
        return rect();
    return VtMediaLib::Rect<float>(x1(), y1(), width(), height());
}

TextureCoordinates& TextureCoordinates::roundToIntegerCoordinates() {
    for (float& v : m_values)
        v = std::trunc(v + 0.5f);
    return *this;
}

TextureCoordinates& TextureCoordinates::flipYCoordinates() {
    // Corners 0 and 1 share the left edge, 2 and 3 the right; a second call undoes the first.
    std::swap(yAt(0), yAt(1));
    std::swap(yAt(2), yAt(3));
    return *this;
}

} // namespace VtRenderLib
