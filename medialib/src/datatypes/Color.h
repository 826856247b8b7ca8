// A colour as red, green, blue and alpha integers, stored unclamped so that
// interpolation may overshoot; the accessors and the text form clamp to 0-255.
// A plain value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <iosfwd>

namespace VtMediaLib {

class Color : public VtObject {
public:
    Color() = default;
    Color(int red, int green, int blue, int alpha)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}

    static Color white() { return Color(255, 255, 255, 255); }
    static Color black() { return Color(0, 0, 0, 255); }

    // Clamped to 0 to 255.
    int red() const;
    int green() const;
    int blue() const;
    int alpha() const;

    // Sums and products of the stored values, unclamped; the product is
    // truncated toward zero.
    Color operator+(Color const& c) const;
    Color operator*(double f) const;

    // Compares the stored values: (300,0,0,0) differs from (255,0,0,0).
    bool operator==(Color const& c) const;
    bool operator!=(Color const& c) const { return !(*this == c); }

private:
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_alpha = 0;
};

// "(red,green,blue,alpha)", clamped.
std::ostream& operator<<(std::ostream& os, Color const& c);
// Keeps the numbers as read, unclamped; a failed read keeps the previous colour.
std::istream& operator>>(std::istream& is, Color& c);

} // namespace VtMediaLib
