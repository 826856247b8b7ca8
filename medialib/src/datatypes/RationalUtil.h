// Rounding, splitting, conversion and parsing of SafeRational fractions.
// Stateless free functions; any thread may call them.
#pragma once

#include "medialib/datatypes/SafeRational.h"

#include <string>

namespace VtMediaLib {
namespace RationalUtil {

// Nearest whole number, halves away from zero.
SafeRational Round(SafeRational const& r);
// Drops the fractional part toward zero: -7/2 gives -3.
SafeRational Floor(SafeRational const& r);
// r plus what is missing to the next multiple of one: 7/2 gives 4. Meant for
// positive values with a fractional part; a whole number n gives n + 1.
SafeRational Ceil(SafeRational const& r);
// Remainder of numerator by denominator, signed like the numerator.
long long Mod(SafeRational const& r);
// Denominator minus Mod.
long long Res(SafeRational const& r);

// Whole ticks, truncated toward zero.
long long toVtTime(SafeRational const& r);
double toDouble(SafeRational const& r);
float toFloat(SafeRational const& r);

// Parses "n" or "n/d" exactly, with nothing before or after. Unreadable text
// throws boost::bad_lexical_cast, a zero denominator boost::bad_rational.
SafeRational fromString(std::string const& text);
// A fraction near x whose fractional part is a multiple of 1/10000 (found by
// bisection), e.g. 0.7 gives 7/10 and 1/3 gives 3333/10000.
SafeRational fromDoubleApprox(double x);

} // namespace RationalUtil
} // namespace VtMediaLib
