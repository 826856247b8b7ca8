#include "medialib/edgemods/LinearSlideInFunc.h"

namespace VtMediaLib {

LinearSlideInFunc::LinearSlideInFunc(double value) : m_value(value) {}

EdgeModFunc* LinearSlideInFunc::clone() const {
    return new LinearSlideInFunc(*this);
}

double LinearSlideInFunc::execute(SafeRational progress, double value) const {
    return (1.0 - progress.asDouble()) * m_value + value;
}

std::string LinearSlideInFunc::ident() const {
    return "LinearSlideInFunc";
}

// The distance is not written: nothing reads this kind back.
void LinearSlideInFunc::xmlAttributes(XMLOptions& /*options*/) const {}

} // namespace VtMediaLib
