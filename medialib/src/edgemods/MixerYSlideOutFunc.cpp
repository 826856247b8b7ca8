/*
 * Reverses the progress and leaves the formulas, the angle and the context to the inner vertical
 * slide, so no state is kept twice.
 */
#include "medialib/edgemods/MixerYSlideOutFunc.h"

#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

MixerYSlideOutFunc::MixerYSlideOutFunc(double angle) : m_inner(angle) {}

MixerYSlideOutFunc* MixerYSlideOutFunc::clone() const {
    return new MixerYSlideOutFunc(*this);
}

double MixerYSlideOutFunc::execute(SafeRational progress, double value) const {
    // With angle 0 and value 80, progress 0.25 runs the inner ramp at 0.75 and gives 60.
    return m_inner.execute(SafeRational(1) - progress, value);
}

std::string MixerYSlideOutFunc::ident() const {
    return "MixerYSlideOut";
}

void MixerYSlideOutFunc::setAuxInfo(AuxEdgeModInfo const& info) {
    m_inner.setAuxInfo(info);
}

void MixerYSlideOutFunc::xmlAttributes(XMLOptions& options) const {
    options.outStream() << "angle=\"" << m_inner.angle() << "\"";
}

} // namespace VtMediaLib
