#include "waveform/Peak.h"

#include <bit>
#include <cstdint>

namespace VtWaveformLib {

namespace {
// A NaN with every bit set, so that a null peak reads the same in every dump of a buffer.
float const kNullValue = std::bit_cast<float>(std::uint32_t{0xFFFFFFFFu});
} // namespace

Peak::Peak() : m_min(kNullValue), m_max(kNullValue) {}

std::ostream& operator<<(std::ostream& out, Peak const& peak) {
    return out << "(min:" << peak.min() << ", max:" << peak.max() << ")";
}

} // namespace VtWaveformLib
