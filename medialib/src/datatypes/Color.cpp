/*
 * Does arithmetic and comparison on the raw stored components and clamps only when they are read
 * or written out. A sum of 200 and 100 stays 300 for further blending, while the accessor reports
 * 255.
 */
#include "medialib/datatypes/Color.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace VtMediaLib {

namespace {

int clampComponent(int v) {
    return std::clamp(v, 0, 255);
}

} // namespace

int Color::red() const {
    return clampComponent(m_red);
}
int Color::green() const {
    return clampComponent(m_green);
}
int Color::blue() const {
    return clampComponent(m_blue);
}
int Color::alpha() const {
    return clampComponent(m_alpha);
}

Color Color::operator+(Color const& c) const {
    return Color(m_red + c.m_red, m_green + c.m_green, m_blue + c.m_blue, m_alpha + c.m_alpha);
}

// Each product loses its fraction before any sum, so two halves of 255 add up to 127 + 127 = 254.
// The products must fit in an int.
Color Color::operator*(double f) const {
    return Color(static_cast<int>(m_red * f), static_cast<int>(m_green * f), static_cast<int>(m_blue * f),
                 static_cast<int>(m_alpha * f));
}

bool Color::operator==(Color const& c) const {
    return m_red == c.m_red && m_green == c.m_green && m_blue == c.m_blue && m_alpha == c.m_alpha;
}

// Writing goes through the clamping accessors, so a stored red of 300 is written as 255 and the
// colour read back no longer equals the original.
std::ostream& operator<<(std::ostream& os, Color const& c) {
    return os << '(' << c.red() << ',' << c.green() << ',' << c.blue() << ',' << c.alpha() << ')';
}

std::istream& operator>>(std::istream& is, Color& c) {
    char separator = 0;
    int r = 0, g = 0, b = 0, a = 0;
    is >> separator >> r >> separator >> g >> separator >> b >> separator >> a >> separator;
    if (is)
        c = Color(r, g, b, a);
    return is;
}

} // namespace VtMediaLib
