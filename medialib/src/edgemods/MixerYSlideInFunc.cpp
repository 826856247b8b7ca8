/*
 * Gives a vertical position by one of two formulas: a plain ramp, or a blend from above the canvas
 * to the clip's value that locks the context and measures clip and canvas at each call.
 */
#include "medialib/edgemods/MixerYSlideInFunc.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/MixerXSlideFuncUtil.h"
#include "medialib/edgemods/detail/SlideContext.h"

namespace VtMediaLib {

MixerYSlideInFunc::MixerYSlideInFunc(double angle) : m_angle(angle), m_ramp(angle == 0) {}

MixerYSlideInFunc* MixerYSlideInFunc::clone() const {
    return new MixerYSlideInFunc(*this);
}

double MixerYSlideInFunc::execute(SafeRational progress, double value) const {
    double const q = RationalUtil::toDouble(progress);
    // Returning before the lock lets the ramp work even when setAuxInfo was never called.
    if (m_ramp)
        return q * value;

    auto const context = detail::SlideContext::lock(&m_context);
    if (!context)
        return value;
    double const canvasHeight = static_cast<double>(context->canvas->attributeHeight()->value());
    double const beginHeight = MixerXSlideFuncUtil::calcMediaBeginHeight(context->media);
    // With canvas height 1080, begin height 200 and value 40 the offset is 600, so progress 0
    // gives 640, 0.5 gives 340 and 1 gives 40.
    double const offset = canvasHeight / 2 + beginHeight / 2 - value;
    return (1 - q) * offset + value;
}

std::string MixerYSlideInFunc::ident() const {
    return "MixerYSlideIn";
}

void MixerYSlideInFunc::setAuxInfo(AuxEdgeModInfo const& info) {
    m_context = info;
}

void MixerYSlideInFunc::xmlAttributes(XMLOptions& options) const {
    options.outStream() << "angle=\"" << m_angle << "\"";
}

} // namespace VtMediaLib
