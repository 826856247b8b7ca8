// A span given by start and duration: Range<long long> for track ticks,
// Range<RationalTime> for parameter and effect ranges, Range<SafeRational> for
// clip-internal ranges, Range<double> for media ranges in floating point.
// A plain value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/VtObject.h"

#include <istream>
#include <ostream>
#include <type_traits>

namespace VtMediaLib {

template <typename T> class Range : public VtObject {
public:
    Range() : m_start(T()), m_duration(T()) {}
    Range(const T& start, const T& duration) : m_start(start), m_duration(duration) {}

    const T& start() const { return m_start; }
    const T& duration() const { return m_duration; }
    // Never stored: always start + duration (the exact-or-approximate sum for fractions).
    T end() const { return m_start + m_duration; }

    // Moves the whole span: the duration stays.
    void setStart(const T& start) { m_start = start; }
    void setDuration(const T& duration) { m_duration = duration; }
    // Keeps the start and changes the duration so that the span ends at e.
    void setEnd(const T& e) { m_duration = e - m_start; }

    bool contains(const T& t) const { return m_start <= t && t < end(); }
    bool containsIncludingEndPoints(const T& t) const { return m_start <= t && t <= end(); }

    // The common part; ranges that only touch give a range of duration 0 at
    // the touching point, disjoint ranges give (0,0).
    Range intersection(Range const& other) const {
        const T s = m_start < other.m_start ? other.m_start : m_start;
        const T thisEnd = end();
        const T otherEnd = other.end();
        const T e = otherEnd < thisEnd ? otherEnd : thisEnd;
        if (s <= e)
            return Range(s, e - s);
        return Range();
    }

    // True only when the common part has a positive duration.
    bool intersects(Range const& other) const { return T() < intersection(other).duration(); }

    // Where tick t lies: 3 inside, 2 at the start, 1 at the end, 0 outside.
    int locate(const T& t) const requires std::is_same_v<T, long long> {
        const T e = end();
        if (m_start < t && t < e)
            return 3;
        if (t == m_start)
            return 2;
        if (t == e)
            return 1;
        return 0;
    }

    operator Range<SafeRational>() const // NOLINT(google-explicit-constructor)
        requires std::is_same_v<T, long long> {
        return Range<SafeRational>(SafeRational(m_start), SafeRational(m_duration));
    }

    bool operator==(Range const& other) const {
        return m_start == other.m_start && m_duration == other.m_duration;
    }
    bool operator!=(Range const& other) const { return !(*this == other); }

private:
    T m_start;
    T m_duration;
};

// "(start,duration)", each value in its own text form: (0,300), (0/1,90/1).
template <typename T> std::ostream& operator<<(std::ostream& os, Range<T> const& r) {
    return os << '(' << r.start() << ',' << r.duration() << ')';
}

// Reads a separator, the start, a separator, the duration and a separator;
// the separators are not checked. A failed read keeps the previous range.
template <typename T> std::istream& operator>>(std::istream& is, Range<T>& r) {
    char open = 0, comma = 0, close = 0;
    T start = r.start();
    T duration = r.duration();
    is >> open >> start >> comma >> duration >> close;
    if (is)
        r = Range<T>(start, duration);
    return is;
}

} // namespace VtMediaLib
