/*
 * Runs the slide-in backwards through an inner function that also stores the context, so
 * setAuxInfo must come before execute for the clip to move.
 */
#include "medialib/edgemods/MixerXSlideOutFunc.h"

#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

MixerXSlideOutFunc::MixerXSlideOutFunc() = default;

MixerXSlideOutFunc* MixerXSlideOutFunc::clone() const {
    return new MixerXSlideOutFunc(*this);
}

double MixerXSlideOutFunc::execute(SafeRational progress, double value) const {
    // Progress 0.25 becomes 0.75 inside, so a quarter of the offset is applied.
    return m_inner.execute(SafeRational(1) - progress, value);
}

std::string MixerXSlideOutFunc::ident() const {
    return "MixerXSlideOut";
}

void MixerXSlideOutFunc::setAuxInfo(AuxEdgeModInfo const& info) {
    m_inner.setAuxInfo(info);
}

void MixerXSlideOutFunc::xmlAttributes(XMLOptions& options) const {
    options.outStream() << "angle=\"" << 0.0 << "\"";
}

} // namespace VtMediaLib
