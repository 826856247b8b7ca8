/*
 * Component-wise arithmetic, exact comparison and text form for a triple of floats. Blending
 * halfway from (0,0,1) to (1,0,0) scales both by 0.5 and adds them, giving (0.5,0,0.5).
 */
#include "medialib/datatypes/AudioPosition.h"

#include <istream>
#include <ostream>

namespace VtMediaLib {

AudioPosition AudioPosition::operator+(AudioPosition const& p) const {
    return AudioPosition(m_first + p.m_first, m_second + p.m_second, m_third + p.m_third);
}

AudioPosition AudioPosition::operator*(double f) const {
    return AudioPosition(static_cast<float>(m_first * f), static_cast<float>(m_second * f),
                         static_cast<float>(m_third * f));
}

// Exact comparison without tolerance: values differing by rounding are unequal, and a NaN
// component makes a position unequal even to itself.
bool AudioPosition::operator==(AudioPosition const& p) const {
    return m_first == p.m_first && m_second == p.m_second && m_third == p.m_third;
}

std::ostream& operator<<(std::ostream& os, AudioPosition const& p) {
    return os << '(' << p.first() << ',' << p.second() << ',' << p.third() << ')';
}

std::istream& operator>>(std::istream& is, AudioPosition& p) {
    char separator = 0;
    // Parsed into locals so that p is assigned only once the closing separator has been read.
    float first = 0, second = 0, third = 0;
    is >> separator >> first >> separator >> second >> separator >> third >> separator;
    if (is)
        p = AudioPosition(first, second, third);
    return is;
}

} // namespace VtMediaLib
