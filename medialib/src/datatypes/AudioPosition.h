// The keyframe value of an audio track's "position" parameter: three floats
// that are stored, interpolated and written, defaulting to (0,0,1).
// A plain value: any thread may use its own copies.
#pragma once

#include <iosfwd>

namespace VtMediaLib {

class AudioPosition {
public:
    AudioPosition() = default;
    AudioPosition(float first, float second, float third)
        : m_first(first), m_second(second), m_third(third) {}

    float first() const { return m_first; }
    float second() const { return m_second; }
    float third() const { return m_third; }

    // Sum and scaling are what the interpolators apply between keyframes.
    AudioPosition operator+(AudioPosition const& p) const;
    AudioPosition operator*(double f) const;

    bool operator==(AudioPosition const& p) const;
    bool operator!=(AudioPosition const& p) const { return !(*this == p); }

private:
    float m_first = 0.0f;
    float m_second = 0.0f;
    float m_third = 1.0f;
};

// "(first,second,third)".
std::ostream& operator<<(std::ostream& os, AudioPosition const& p);
// Separators are read but not checked; a failed read keeps the previous value.
std::istream& operator>>(std::istream& is, AudioPosition& p);

} // namespace VtMediaLib
