// An axis-aligned rectangle: Rect<int> for pixel sizes and integer boxes,
// Rect<float> for rectangles recorded with screen recordings, Rect<double> for
// canvas geometry. The y axis points up. A plain value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <istream>
#include <ostream>

namespace VtMediaLib {

template <typename T> class Rect : public VtObject {
public:
    Rect() = default;
    Rect(T x, T y, T width, T height) : m_x(x), m_y(y), m_width(width), m_height(height) {}

    T x() const { return m_x; }
    T y() const { return m_y; }
    T width() const { return m_width; }
    T height() const { return m_height; }
    T maxX() const { return m_x + m_width; }
    T maxY() const { return m_y + m_height; }

    // Edges included.
    bool containsPoint(T px, T py) const { return m_x <= px && px <= maxX() && m_y <= py && py <= maxY(); }

    Rect unionRect(Rect const& r) const {
        const T minX = r.m_x < m_x ? r.m_x : m_x;
        const T minY = r.m_y < m_y ? r.m_y : m_y;
        const T maxXs = maxX() < r.maxX() ? r.maxX() : maxX();
        const T maxYs = maxY() < r.maxY() ? r.maxY() : maxY();
        return Rect(minX, minY, maxXs - minX, maxYs - minY);
    }

    // Field-wise sum, so that rectangles interpolate as keyframe values.
    Rect operator+(Rect const& r) const {
        return Rect(m_x + r.m_x, m_y + r.m_y, m_width + r.m_width, m_height + r.m_height);
    }
    Rect operator*(double f) const {
        return Rect(static_cast<T>(m_x * f), static_cast<T>(m_y * f), static_cast<T>(m_width * f),
                    static_cast<T>(m_height * f));
    }

    bool operator==(Rect const& r) const {
        return m_x == r.m_x && m_y == r.m_y && m_width == r.m_width && m_height == r.m_height;
    }
    bool operator!=(Rect const& r) const { return !(*this == r); }

private:
    T m_x{};
    T m_y{};
    T m_width{};
    T m_height{};
};

// "(x,y,width,height)".
template <typename T> std::ostream& operator<<(std::ostream& os, Rect<T> const& r) {
    return os << '(' << r.x() << ',' << r.y() << ',' << r.width() << ',' << r.height() << ')';
}

// Separators are read but not checked; a failed read keeps the previous rectangle.
template <typename T> std::istream& operator>>(std::istream& is, Rect<T>& r) {
    char separator = 0;
    T x{}, y{}, width{}, height{};
    is >> separator >> x >> separator >> y >> separator >> width >> separator >> height >> separator;
    if (is)
        r = Rect<T>(x, y, width, height);
    return is;
}

} // namespace VtMediaLib
