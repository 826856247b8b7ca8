// Time conversion of the containers that keep their parent's time (tracks and
// mixers): parameter time equals container time, and effect time walks the
// converter chain. Each conversion reads under the project's read lock.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/effects/EffectTimeConverter.h"

namespace VtMediaLib::PassThroughTime {

inline RationalTime toParameterTime(ReadWriteMutex& mutex, SafeRational time) {
    ReadWriteMutex::ScopedReadLock lock(mutex);
    return RationalTime(time);
}

inline SafeRational fromParameterTime(ReadWriteMutex& mutex, RationalTime time) {
    ReadWriteMutex::ScopedReadLock lock(mutex);
    return time.asRational();
}

inline SafeRational fromGlobalToParametricTime(ReadWriteMutex& mutex, EffectTimeConverter const* converter,
                                               SafeRational time) {
    ReadWriteMutex::ScopedReadLock lock(mutex);
    return EffectTimeConverter::recursiveFromGlobalToParametricTime(converter, time);
}

inline SafeRational clippingFromGlobalToParametricTime(ReadWriteMutex& mutex,
                                                       EffectTimeConverter const* converter,
                                                       SafeRational time) {
    ReadWriteMutex::ScopedReadLock lock(mutex);
    return EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(converter, time);
}

} // namespace VtMediaLib::PassThroughTime
