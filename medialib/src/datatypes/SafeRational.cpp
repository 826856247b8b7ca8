#include "medialib/datatypes/SafeRational.h"

#include <climits>
#include <cmath>
#include <istream>
#include <numeric>
#include <ostream>

namespace VtMediaLib {

// Hands the arithmetic below the held fraction without normalising it again.
struct SafeRationalArithmetic {
    static boost::rational<long long> const& value(SafeRational const& r) { return r.m_value; }
};

namespace {

using ll = long long;
using ull = unsigned long long;

// Result of one of the rational library's algorithms replayed with overflow
// checks. `ok` is false when any intermediate step left 64 bits: the library
// would have produced a wrong (wrapped) fraction there.
struct Exact {
    ll num = 0;
    ll den = 1;
    bool ok = true;
};

ull magnitude(ll v) {
    return v < 0 ? 0ULL - static_cast<ull>(v) : static_cast<ull>(v);
}

bool gcdChecked(ll a, ll b, ll& out) {
    const ull g = std::gcd(magnitude(a), magnitude(b));
    if (g > static_cast<ull>(LLONG_MAX))
        return false;
    out = static_cast<ll>(g);
    return true;
}

bool mul(ll a, ll b, ll& out) {
    return !__builtin_mul_overflow(a, b, &out);
}

// a/b + c/d (or minus), the rational library's algorithm: the sum is reduced
// by gcd(numerator, gcd(b, d)) only, which is all that can divide it.
Exact addExact(ll a, ll b, ll c, ll d, bool subtract) {
    Exact r;
    ll g = 0;
    gcdChecked(b, d, g); // both denominators are positive
    const ll b1 = b / g;
    ll t1 = 0, t2 = 0, num = 0;
    if (!mul(a, d / g, t1) || !mul(c, b1, t2)) {
        r.ok = false;
        return r;
    }
    bool const overflow =
        subtract ? __builtin_sub_overflow(t1, t2, &num) : __builtin_add_overflow(t1, t2, &num);
    if (overflow) {
        r.ok = false;
        return r;
    }
    ll g2 = 0;
    gcdChecked(num, g, g2); // g >= 1, so g2 fits and is at least 1
    r.num = num / g2;
    r.ok = mul(b1, d / g2, r.den);
    return r;
}

Exact mulExact(ll a, ll b, ll c, ll d) {
    Exact r;
    ll g1 = 0, g2 = 0;
    gcdChecked(a, d, g1); // d > 0 keeps both at most the denominators
    gcdChecked(c, b, g2);
    r.ok = mul(a / g1, c / g2, r.num) && mul(b / g2, d / g1, r.den);
    return r;
}

Exact divExact(ll a, ll b, ll c, ll d) {
    Exact r;
    if (c == 0)
        throw boost::bad_rational();
    if (a == 0)
        return r;
    ll g1 = 0, g2 = 0;
    if (!gcdChecked(a, c, g1)) { // both -2^63
        r.ok = false;
        return r;
    }
    gcdChecked(d, b, g2);
    if (!mul(a / g1, d / g2, r.num) || !mul(b / g2, c / g1, r.den)) {
        r.ok = false;
        return r;
    }
    if (r.den < 0) {
        if (r.num == LLONG_MIN || r.den == LLONG_MIN) {
            r.ok = false;
            return r;
        }
        r.num = -r.num;
        r.den = -r.den;
    }
    return r;
}

bool small(ll v) {
    return v >= -INT_MAX && v <= INT_MAX;
}

// Operands this small cannot overflow any intermediate product of the
// library's algorithms, so they take its arithmetic directly.
bool smallOperands(SafeRational const& a, SafeRational const& b) {
    return small(a.numerator()) && small(a.denominator()) && small(b.numerator()) && small(b.denominator());
}

enum class Op { Add, Sub, Mul, Div };

Exact exact(SafeRational const& a, SafeRational const& b, Op op) {
    switch (op) {
    case Op::Add:
        return addExact(a.numerator(), a.denominator(), b.numerator(), b.denominator(), false);
    case Op::Sub:
        return addExact(a.numerator(), a.denominator(), b.numerator(), b.denominator(), true);
    case Op::Mul:
        return mulExact(a.numerator(), a.denominator(), b.numerator(), b.denominator());
    case Op::Div:
        return divExact(a.numerator(), a.denominator(), b.numerator(), b.denominator());
    }
    return {};
}

boost::rational<ll> exactSmall(SafeRational const& a, SafeRational const& b, Op op) {
    boost::rational<ll> r = SafeRationalArithmetic::value(a);
    boost::rational<ll> const& o = SafeRationalArithmetic::value(b);
    switch (op) {
    case Op::Add:
        r += o;
        break;
    case Op::Sub:
        r -= o;
        break;
    case Op::Mul:
        r *= o;
        break;
    case Op::Div:
        r /= o;
        break;
    }
    return r;
}

double inDouble(double a, double b, Op op) {
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Sub:
        return a - b;
    case Op::Mul:
        return a * b;
    case Op::Div:
        return a / b;
    }
    return 0.0;
}

// The exact result stands when it is within 1 % of the double result x,
// measured against x; an exactly zero x accepts only an exact zero.
bool isCloseEnough(SafeRational const& e, double x) {
    if (x == 0.0)
        return e.numerator() == 0;
    return std::fabs(e.asDouble() / x - 1.0) < 0.01;
}

SafeRational bestApprox(SafeRational const& e, double x) {
    return isCloseEnough(e, x) ? e : SafeRational::fromDouble(x);
}

SafeRational twoOperand(SafeRational const& a, SafeRational const& b, Op op) {
    if (op == Op::Div && b.numerator() == 0)
        throw boost::bad_rational();
    double const x = inDouble(a.asDouble(), b.asDouble(), op);
    if (smallOperands(a, b))
        return bestApprox(SafeRational(exactSmall(a, b, op)), x);
    const Exact e = exact(a, b, op);
    if (!e.ok)
        return SafeRational::fromDouble(x);
    return bestApprox(SafeRational(e.num, e.den), x);
}

// The compound operators keep the exact result without the 1 % test.
SafeRational compound(SafeRational const& a, SafeRational const& b, Op op) {
    if (smallOperands(a, b))
        return SafeRational(exactSmall(a, b, op));
    const Exact e = exact(a, b, op);
    if (!e.ok)
        return SafeRational::fromDouble(inDouble(a.asDouble(), b.asDouble(), op));
    return SafeRational(e.num, e.den);
}

} // namespace

SafeRational::SafeRational(long long n) : m_value(n) {}

SafeRational::SafeRational(long long n, long long d) : m_value(n, d) {}

double SafeRational::asDouble() const {
    return static_cast<double>(m_value.numerator()) / static_cast<double>(m_value.denominator());
}

void SafeRational::assign(long long n, long long d) {
    // Normalise into a temporary first so that a zero denominator leaves this
    // value untouched.
    m_value = boost::rational<long long>(n, d);
}

SafeRational& SafeRational::operator+=(SafeRational const& other) {
    return *this = compound(*this, other, Op::Add);
}
SafeRational& SafeRational::operator-=(SafeRational const& other) {
    return *this = compound(*this, other, Op::Sub);
}
SafeRational& SafeRational::operator*=(SafeRational const& other) {
    return *this = compound(*this, other, Op::Mul);
}

SafeRational& SafeRational::operator/=(SafeRational const& other) {
    if (other.numerator() == 0)
        throw boost::bad_rational();
    return *this = compound(*this, other, Op::Div);
}

SafeRational SafeRational::fromDouble(double x) {
    // 2^60: a power of two, so small values are truncated to a multiple of
    // 2^-60 without any rounding of their own.
    constexpr long long kScale = 1LL << 60;
    constexpr double kScaleD = static_cast<double>(kScale);
    if (std::isnan(x))
        return SafeRational();
    if (std::fabs(x) < 1.0)
        return SafeRational(static_cast<long long>(x * kScaleD), kScale);
    long long const q = static_cast<long long>(kScaleD / x);
    if (q != 0)
        return SafeRational(kScale, q);
    return x > 0 ? SafeRational(LLONG_MAX) : SafeRational(LLONG_MIN);
}

SafeRational operator+(SafeRational const& a, SafeRational const& b) {
    return twoOperand(a, b, Op::Add);
}
SafeRational operator-(SafeRational const& a, SafeRational const& b) {
    return twoOperand(a, b, Op::Sub);
}
SafeRational operator*(SafeRational const& a, SafeRational const& b) {
    return twoOperand(a, b, Op::Mul);
}
SafeRational operator/(SafeRational const& a, SafeRational const& b) {
    return twoOperand(a, b, Op::Div);
}

SafeRational operator-(SafeRational const& a) {
    double const x = -a.asDouble();
    // Negating -2^63 does not fit: the double result decides, which saturates.
    if (a.numerator() == LLONG_MIN)
        return SafeRational::fromDouble(x);
    return bestApprox(SafeRational(boost::rational<long long>(-a.numerator(), a.denominator())), x);
}

SafeRational abs(SafeRational const& r) {
    return r < SafeRational() ? -r : r;
}

bool operator==(long long n, SafeRational const& r) {
    return SafeRational(n) == r;
}
bool operator==(SafeRational const& r, long long n) {
    return r == SafeRational(n);
}
bool operator<(long long n, SafeRational const& r) {
    return SafeRational(n) < r;
}
bool operator<=(long long n, SafeRational const& r) {
    return SafeRational(n) <= r;
}
bool operator>(long long n, SafeRational const& r) {
    return SafeRational(n) > r;
}
bool operator>=(long long n, SafeRational const& r) {
    return SafeRational(n) >= r;
}

std::ostream& operator<<(std::ostream& os, SafeRational const& r) {
    return os << r.numerator() << '/' << r.denominator();
}

std::istream& operator>>(std::istream& is, SafeRational& r) {
    long long n = 0;
    is >> n;
    bool const haveNumerator = !is.fail();
    int const separator = is.get();
    long long d = 1;
    if (separator == '/') {
        long long readDenominator = 0;
        // A failed read stores 0 into its target; the denominator stays 1 then.
        if (is >> readDenominator)
            d = readDenominator;
    }
    if (haveNumerator) {
        is.clear();
        r.assign(n, d);
    }
    return is;
}

} // namespace VtMediaLib
