#include "medialib/datatypes/RationalUtil.h"

#include <boost/lexical_cast.hpp>
#include <charconv>
#include <cmath>
#include <sstream>
#include <typeinfo>

namespace VtMediaLib {
namespace RationalUtil {

namespace {

SafeRational roundABS(SafeRational const& value) {
    const SafeRational v = abs(value);
    const SafeRational fraction(Mod(v), v.denominator());
    return fraction >= SafeRational(1, 2) ? Ceil(v) : Floor(v);
}

// Whether [begin, end) is wholly a decimal number that fits, with a leading minus only where allowed.
bool readsWholly(char const* begin, char const* end, long long& value, bool minusAllowed) {
    char const* digits = begin != end && *begin == '-' && minusAllowed ? begin + 1 : begin;
    if (digits == end || *digits < '0' || *digits > '9')
        return false;
    auto const [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end;
}

[[noreturn]] void unreadable() {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(SafeRational));
}

} // namespace

SafeRational Round(SafeRational const& r) {
    return r >= SafeRational() ? roundABS(r) : -roundABS(r);
}

SafeRational Floor(SafeRational const& r) {
    return r - SafeRational(Mod(r), r.denominator());
}

SafeRational Ceil(SafeRational const& r) {
    return r + SafeRational(Res(r), r.denominator());
}

long long Mod(SafeRational const& r) {
    return r.numerator() % r.denominator();
}

long long Res(SafeRational const& r) {
    return r.denominator() - Mod(r);
}

long long toVtTime(SafeRational const& r) {
    return r.numerator() / r.denominator();
}

double toDouble(SafeRational const& r) {
    return static_cast<double>(r.numerator()) / static_cast<double>(r.denominator());
}

float toFloat(SafeRational const& r) {
    return static_cast<float>(r.numerator()) / static_cast<float>(r.denominator());
}

SafeRational fromString(std::string const& text) {
    std::size_t const slash = text.find('/');
    if (slash == std::string::npos)
        return SafeRational(boost::lexical_cast<long long>(text));

    // The form every document writes, "<digits>/<digits>" with an optional minus first, is read
    // without a stream: a project holds several such times for each keyframe. Every other text takes
    // the stream, which decides what it means.
    long long numerator = 0;
    long long denominator = 0;
    if (readsWholly(text.data(), text.data() + slash, numerator, true) &&
        readsWholly(text.data() + slash + 1, text.data() + text.size(), denominator, false)) {
        SafeRational result;
        result.assign(numerator, denominator);
        return result;
    }

    SafeRational result;
    std::istringstream in(text);
    in >> std::noskipws;
    in >> result;
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        unreadable();
    return result;
}

SafeRational fromDoubleApprox(double x) {
    // Beyond 64-bit whole parts (and for infinities and not-a-number) there
    // is no whole part to split off; the plain approximation saturates there.
    if (!(std::fabs(x) < 9223372036854775808.0))
        return SafeRational::fromDouble(x);
    double integral = 0.0;
    double const fractional = std::modf(x, &integral);
    long long const sign = (integral < 0 || fractional < 0) ? -1 : 1;
    double const a = std::fabs(fractional);
    long long const whole = static_cast<long long>(integral);
    if (a == 0.0)
        return SafeRational(whole);

    constexpr long long kDenominator = 10000;
    long long low = 1;
    long long high = kDenominator;
    SafeRational candidate;
    for (;;) {
        long long const mid = (low + high) / 2;
        candidate = SafeRational(mid, kDenominator);
        double const guess = toDouble(candidate);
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
