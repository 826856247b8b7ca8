#include "medialib/edgemods/FadeToValueFunc.h"

#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

FadeToValueFunc::FadeToValueFunc(double value) : m_value(value) {}

EdgeModFunc* FadeToValueFunc::clone() const {
    return new FadeToValueFunc(*this);
}

double FadeToValueFunc::execute(SafeRational progress, double value) const {
    return m_value + (1.0 - progress.asDouble()) * (value - m_value);
}

std::string FadeToValueFunc::ident() const {
    return "FadeToValueFunc";
}

// The stream's own double formatting, as the project reader expects it.
void FadeToValueFunc::xmlAttributes(XMLOptions& options) const {
    options.outStream() << "value=\"" << m_value << "\"";
}

} // namespace VtMediaLib
