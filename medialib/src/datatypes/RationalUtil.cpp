#include "medialib/datatypes/RationalUtil.h"

#include <boost/lexical_cast.hpp>

#include <cmath>
#include <sstream>
#include <typeinfo>

namespace VtMediaLib {
namespace RationalUtil {

namespace {

SafeRational roundABS(const SafeRational& value)
{
    const SafeRational v = abs(value);
    const SafeRational fraction(Mod(v), v.denominator());
    return fraction >= SafeRational(1, 2) ? Ceil(v) : Floor(v);
}

[[noreturn]] void unreadable() { throw boost::bad_lexical_cast(typeid(std::string), typeid(SafeRational)); }

} // namespace

SafeRational Round(const SafeRational& r)
{
    return r >= SafeRational() ? roundABS(r) : -roundABS(r);
}

SafeRational Floor(const SafeRational& r) { return r - SafeRational(Mod(r), r.denominator()); }

SafeRational Ceil(const SafeRational& r) { return r + SafeRational(Res(r), r.denominator()); }

long long Mod(const SafeRational& r) { return r.numerator() % r.denominator(); }

long long Res(const SafeRational& r) { return r.denominator() - Mod(r); }

long long toVtTime(const SafeRational& r) { return r.numerator() / r.denominator(); }

double toDouble(const SafeRational& r)
{
    return static_cast<double>(r.numerator()) / static_cast<double>(r.denominator());
}

float toFloat(const SafeRational& r)
{
    return static_cast<float>(r.numerator()) / static_cast<float>(r.denominator());
}

SafeRational fromString(const std::string& text)
{
    if (text.find('/') == std::string::npos)
        return SafeRational(boost::lexical_cast<long long>(text));

    SafeRational result;
    std::istringstream in(text);
    in >> std::noskipws;
    in >> result;
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        unreadable();
    return result;
}

SafeRational fromDoubleApprox(double x)
{
    // Beyond 64-bit whole parts (and for infinities and not-a-number) there
    // is no whole part to split off; the plain approximation saturates there.
    if (!(std::fabs(x) < 9223372036854775808.0))
        return SafeRational::fromDouble(x);
    double integral = 0.0;
    const double fractional = std::modf(x, &integral);
    const long long sign = (integral < 0 || fractional < 0) ? -1 : 1;
    const double a = std::fabs(fractional);
    const long long whole = static_cast<long long>(integral);
    if (a == 0.0)
        return SafeRational(whole);

    constexpr long long kDenominator = 10000;
    long long low = 1;
    long long high = kDenominator;
    SafeRational candidate;
    for (;;) {
        const long long mid = (low + high) / 2;
        candidate = SafeRational(mid, kDenominator);
        const double guess = toDouble(candidate);
        if (guess < a)
            low = mid + 1;
        else
            high = mid - 1;
        if (guess == a || low > high)
            break;
    }
    return (SafeRational(whole < 0 ? -whole : whole) + candidate) * SafeRational(sign);
}

} // namespace RationalUtil
} // namespace VtMediaLib
