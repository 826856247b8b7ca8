/*
 * Arithmetic and streaming for RationalTime, each handed to the SafeRational inside; the results
 * turn back into a RationalTime through its implicit constructor.
 */
#include "medialib/datatypes/RationalTime.h"

#include <istream>
#include <ostream>

namespace VtMediaLib {

RationalTime operator+(RationalTime const& a, RationalTime const& b) {
    return a.asRational() + b.asRational();
}
RationalTime operator-(RationalTime const& a, RationalTime const& b) {
    return a.asRational() - b.asRational();
}
RationalTime operator*(RationalTime const& a, RationalTime const& b) {
    return a.asRational() * b.asRational();
}
RationalTime operator/(RationalTime const& a, RationalTime const& b) {
    return a.asRational() / b.asRational();
}

std::ostream& operator<<(std::ostream& os, RationalTime const& t) {
    return os << t.asRational();
}

std::istream& operator>>(std::istream& is, RationalTime& t) {
    // Starts from the present value, so a SafeRational read that leaves its operand untouched also
    // leaves t as it was.
    SafeRational value = t.asRational();
    is >> value;
    t = RationalTime(value);
    return is;
}

} // namespace VtMediaLib
