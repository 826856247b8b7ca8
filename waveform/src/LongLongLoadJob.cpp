/*
 * Counts requests to move left before the wrapped job is asked whether it should shift.
 */
#include "waveform/LongLongLoadJob.h"

namespace VtWaveformLib {

std::unique_ptr<LongLongLoadJob> LongLongLoadJob::create(FileReader* reader, Observer* observer, double start,
                                                         double stop, double resolution) {
    return std::make_unique<LongLongLoadJob>(
        std::make_unique<DoubleLoadJob>(reader, observer, start, stop, resolution));
}

bool LongLongLoadJob::shouldShift(double start, double stop, double resolution) {
    if (resolution == m_inner->resolution() && start < m_inner->startTime()) {
        // Requests 1 to 51 raise the count to 51; request 52 finds it there, resets it to 0 and is
        // refused.
        if (m_leftShifts == kMaxLeftShifts) {
            m_leftShifts = 0;
            return false;
        }
        ++m_leftShifts;
    }
    return m_inner->shouldShift(start, stop, resolution);
}

} // namespace VtWaveformLib
