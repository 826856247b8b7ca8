/*
 * Scales the value linearly by the progress, so progress 0.25 turns 0.8 into 0.2 and progress 1
 * leaves it unchanged.
 */
#include "medialib/edgemods/FadeInFunc.h"

namespace VtMediaLib {

EdgeModFunc* FadeInFunc::clone() const {
    return new FadeInFunc(*this);
}

double FadeInFunc::execute(SafeRational progress, double value) const {
    return progress.asDouble() * value;
}

std::string FadeInFunc::ident() const {
    return "FadeInFunc";
}

void FadeInFunc::xmlAttributes(XMLOptions& /*options*/) const {}

} // namespace VtMediaLib
