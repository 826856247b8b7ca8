#include "engine/audio/AudioUnitUtil.h"

namespace VtRenderLib {

OSStatus AudioUnitUtil::setMaxFramesPerSliceFromEditRate(AudioUnitBase& unit,
                                                         boost::rational<std::uint32_t> editRate,
                                                         std::uint32_t n) {
    if (editRate.numerator() == 0)
        return paramErr;
    // A rational keeps lowest terms; the division is on those, as on any equal fraction.
    return unit.setMaxFramesPerSlice(
        static_cast<std::uint32_t>(std::uint64_t(n) * editRate.denominator() / editRate.numerator()));
}

OSStatus AudioUnitUtil::getMaxFramesPerSlice(AudioUnitBase& unit, std::uint32_t& frames) {
    return unit.getMaxFramesPerSlice(frames);
}

} // namespace VtRenderLib
