// Exact fraction for clip times, speeds and lengths. The two-operand operators
// stay exact while the result agrees with double arithmetic to within 1 %, and
// otherwise fall back to a close fraction, so 64-bit overflow never leaks out
// as a wildly wrong value. A plain value: any thread may use its own copies.
#pragma once

#include <boost/rational.hpp>
#include <concepts>
#include <iosfwd>

namespace VtMediaLib {

class SafeRational {
public:
    SafeRational() = default;
    SafeRational(
        long long n); // NOLINT(google-explicit-constructor): whole numbers read naturally as fractions
    SafeRational(long long n, long long d);
    SafeRational(boost::rational<long long> r) : m_value(r) {} // NOLINT(google-explicit-constructor)
    // A double would silently truncate to a whole number here; fractions from
    // doubles go through fromDouble or RationalUtil::fromDoubleApprox.
    template <std::floating_point F> SafeRational(F) = delete;

    long long numerator() const { return m_value.numerator(); }
    long long denominator() const { return m_value.denominator(); }
    double asDouble() const;

    // Sets n/d in lowest terms; a zero denominator throws boost::bad_rational
    // and leaves the value as it was.
    void assign(long long n, long long d);

    bool operator==(SafeRational const& other) const { return m_value == other.m_value; }
    bool operator!=(SafeRational const& other) const { return m_value != other.m_value; }
    bool operator<(SafeRational const& other) const { return m_value < other.m_value; }
    bool operator<=(SafeRational const& other) const { return !(other.m_value < m_value); }
    bool operator>(SafeRational const& other) const { return other.m_value < m_value; }
    bool operator>=(SafeRational const& other) const { return !(m_value < other.m_value); }

    // Compound forms are exact: no comparison with double arithmetic is made.
    // Only when the exact arithmetic would overflow 64 bits do they take the
    // same close fraction the two-operand operators would give.
    SafeRational& operator+=(SafeRational const& other);
    SafeRational& operator-=(SafeRational const& other);
    SafeRational& operator*=(SafeRational const& other);
    SafeRational& operator/=(SafeRational const& other);

    // Fraction close to x: x truncated to a multiple of 2^-60 below 1 in
    // magnitude, 2^60/q above; beyond 2^60 in magnitude it saturates to the
    // largest or smallest fraction. Not-a-number gives 0/1.
    static SafeRational fromDouble(double x);

    // r, or its unary minus when r is below 0. Found only for SafeRational
    // arguments, so it never captures abs() of plain numbers in this namespace.
    friend SafeRational abs(SafeRational const& r);

private:
    friend struct SafeRationalArithmetic;

    boost::rational<long long> m_value;
};

// Exact-or-approximate arithmetic: the exact result stands while it is within
// 1 % (strictly) of the same operation done in double precision.
SafeRational operator+(SafeRational const& a, SafeRational const& b);
SafeRational operator-(SafeRational const& a, SafeRational const& b);
SafeRational operator*(SafeRational const& a, SafeRational const& b);
SafeRational operator/(SafeRational const& a, SafeRational const& b);
SafeRational operator-(SafeRational const& a);

bool operator==(long long n, SafeRational const& r);
bool operator==(SafeRational const& r, long long n);
bool operator<(long long n, SafeRational const& r);
bool operator<=(long long n, SafeRational const& r);
bool operator>(long long n, SafeRational const& r);
bool operator>=(long long n, SafeRational const& r);

// Text form "numerator/denominator", e.g. 1/2, -1/3, 30/1.
std::ostream& operator<<(std::ostream& os, SafeRational const& r);
// Reads an integer, consumes one more character and, when that was "/",
// reads the denominator. A bare integer reads as n/1.
std::istream& operator>>(std::istream& is, SafeRational& r);

} // namespace VtMediaLib
