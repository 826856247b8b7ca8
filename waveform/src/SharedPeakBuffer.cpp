/*
 * Sizes every channel up front with null peaks, so peaks can be written by index.
 */
#include "waveform/SharedPeakBuffer.h"

namespace VtWaveformLib {

SharedPeakBuffer::SharedPeakBuffer(std::int32_t numChannels, std::int32_t size)
    : PeakBuffer(numChannels, size), m_mutex(std::make_unique<std::recursive_mutex>()) {}

SharedPeakBuffer::~SharedPeakBuffer() = default;

} // namespace VtWaveformLib
