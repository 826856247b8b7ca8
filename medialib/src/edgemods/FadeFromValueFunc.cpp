#include "medialib/edgemods/FadeFromValueFunc.h"

#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

FadeFromValueFunc::FadeFromValueFunc(double value) : m_value(value) {}

EdgeModFunc* FadeFromValueFunc::clone() const {
    return new FadeFromValueFunc(*this);
}

double FadeFromValueFunc::execute(SafeRational progress, double value) const {
    return m_value + progress.asDouble() * (value - m_value);
}

std::string FadeFromValueFunc::ident() const {
    return "FadeFromValueFunc";
}

// The stream's own double formatting, as the project reader expects it.
void FadeFromValueFunc::xmlAttributes(XMLOptions& options) const {
    options.outStream() << "value=\"" << m_value << "\"";
}

} // namespace VtMediaLib
