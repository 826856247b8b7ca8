// A time in project ticks (1/editRate seconds) that need not be whole: keyframe
// times, parameter times and ranges. Wraps a SafeRational and orders exactly,
// so it serves as a map key. A plain value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/SafeRational.h"

#include <concepts>
#include <iosfwd>

namespace VtMediaLib {

class RationalTime {
public:
    RationalTime() = default;
    RationalTime(long long n) : m_value(n) {} // NOLINT(google-explicit-constructor)
    RationalTime(long long n, long long d) : m_value(n, d) {}
    RationalTime(SafeRational const& value) : m_value(value) {} // NOLINT(google-explicit-constructor)
    template <std::floating_point F> RationalTime(F) = delete;  // would truncate; see SafeRational

    void assign(long long n, long long d) { m_value.assign(n, d); }
    double asDouble() const { return m_value.asDouble(); }
    SafeRational const& asRational() const { return m_value; }

    bool operator==(RationalTime const& other) const { return m_value == other.m_value; }
    bool operator!=(RationalTime const& other) const { return m_value != other.m_value; }
    bool operator<(RationalTime const& other) const { return m_value < other.m_value; }
    bool operator<=(RationalTime const& other) const { return m_value <= other.m_value; }
    bool operator>(RationalTime const& other) const { return m_value > other.m_value; }
    bool operator>=(RationalTime const& other) const { return m_value >= other.m_value; }

private:
    SafeRational m_value;
};

// The SafeRational operators on the held values: exact while within 1 % of
// double arithmetic, a close approximation otherwise.
RationalTime operator+(RationalTime const& a, RationalTime const& b);
RationalTime operator-(RationalTime const& a, RationalTime const& b);
RationalTime operator*(RationalTime const& a, RationalTime const& b);
RationalTime operator/(RationalTime const& a, RationalTime const& b);

std::ostream& operator<<(std::ostream& os, RationalTime const& t);
std::istream& operator>>(std::istream& is, RationalTime& t);

} // namespace VtMediaLib
