/*
 * Blends a horizontal position from a point left of the canvas to the clip's own value. Each
 * evaluation locks the context stored by setAuxInfo and measures clip and canvas afresh, so later
 * changes to either are picked up.
 */
#include "medialib/edgemods/MixerXSlideInFunc.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/MixerXSlideFuncUtil.h"
#include "medialib/edgemods/detail/SlideContext.h"
#include "medialib/parameters/VectorParam.h"

namespace VtMediaLib {

MixerXSlideInFunc::MixerXSlideInFunc() = default;

MixerXSlideInFunc* MixerXSlideInFunc::clone() const {
    return new MixerXSlideInFunc(*this);
}

double MixerXSlideInFunc::execute(SafeRational progress, double value) const {
    // The locked context holds shared pointers, so clip and timeline stay alive until this
    // evaluation returns.
    auto const context = detail::SlideContext::lock(m_context ? &*m_context : nullptr);
    if (!context)
        return value;

    double const canvasWidth = static_cast<double>(context->canvas->attributeWidth()->value());
    double const beginWidth = MixerXSlideFuncUtil::calcMediaBeginWidth(context->media);
    VisualMediaGeometrySource const& geometry = context->geometry();
    // Read at the progress itself: a time inside the clip's first tick.
    double const rightCrop =
        context->media->parameterValueAtTime(geometry.geometryCropParam()->at(2), progress);
    double const horizontalScale = context->media->parameterValueAtTime(geometry.scale()->at(0), progress);

    // Subtracting value here cancels the one added below at progress 0. With canvas 1920, begin
    // width 150, right crop 50, scale 1 and value 100 the offset is -1110: progress 0 gives -1010,
    // 0.5 gives -455 and 1 gives 100.
    double const offset = canvasWidth / (-2) + beginWidth / (-2) - value + (rightCrop * horizontalScale) / 2;
    double const q = RationalUtil::toDouble(progress);
    return (1 - q) * offset + value;
}

std::string MixerXSlideInFunc::ident() const {
    return "MixerXSlideIn";
}

void MixerXSlideInFunc::setAuxInfo(AuxEdgeModInfo const& info) {
    m_context = info;
}

void MixerXSlideInFunc::xmlAttributes(XMLOptions& options) const {
    options.outStream() << "angle=\"" << 0.0 << "\"";
}

} // namespace VtMediaLib
