#include "medialib/datatypes/RationalTime.h"

#include <istream>
#include <ostream>

namespace VtMediaLib {

RationalTime operator+(const RationalTime& a, const RationalTime& b) { return a.asRational() + b.asRational(); }
RationalTime operator-(const RationalTime& a, const RationalTime& b) { return a.asRational() - b.asRational(); }
RationalTime operator*(const RationalTime& a, const RationalTime& b) { return a.asRational() * b.asRational(); }
RationalTime operator/(const RationalTime& a, const RationalTime& b) { return a.asRational() / b.asRational(); }

std::ostream& operator<<(std::ostream& os, const RationalTime& t) { return os << t.asRational(); }

std::istream& operator>>(std::istream& is, RationalTime& t)
{
    SafeRational value = t.asRational();
    is >> value;
    t = RationalTime(value);
    return is;
}

} // namespace VtMediaLib
