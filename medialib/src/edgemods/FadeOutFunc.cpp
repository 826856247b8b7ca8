/*
 * Scales the value by one minus the progress, so progress 0.25 turns 0.8 into 0.6 and progress 1
 * gives 0.
 */
#include "medialib/edgemods/FadeOutFunc.h"

namespace VtMediaLib {

EdgeModFunc* FadeOutFunc::clone() const {
    return new FadeOutFunc(*this);
}

double FadeOutFunc::execute(SafeRational progress, double value) const {
    return (1.0 - progress.asDouble()) * value;
}

std::string FadeOutFunc::ident() const {
    return "FadeOutFunc";
}

void FadeOutFunc::xmlAttributes(XMLOptions& /*options*/) const {}

} // namespace VtMediaLib
