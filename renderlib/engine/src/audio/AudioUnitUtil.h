// The slice size of an audio unit derived from an edit rate. Stateless.
#pragma once

#include "engine/audio/AudioUnitBase.h"

#include <boost/rational.hpp>
#include <cstdint>

namespace VtRenderLib {

class AudioUnitUtil {
public:
    // n × denominator ÷ numerator frames (integer division): 88200 at 30/1 gives 2940.
    static OSStatus setMaxFramesPerSliceFromEditRate(AudioUnitBase& unit,
                                                     boost::rational<std::uint32_t> editRate,
                                                     std::uint32_t n);
    static OSStatus getMaxFramesPerSlice(AudioUnitBase& unit, std::uint32_t& frames);
};

} // namespace VtRenderLib
