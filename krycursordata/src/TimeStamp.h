// A moment of a recording as a count of time-scale units: seconds = value / timeScale. A plain value.
#pragma once

#include <cstdint>

namespace KryCursorData {

class TimeStamp {
public:
    TimeStamp() = default;
    // The count is kept as the file stores it, an unsigned 64-bit number.
    TimeStamp(long long value, unsigned int timeScale)
        : m_value(static_cast<std::uint64_t>(value)), m_timeScale(timeScale) {}

    std::uint64_t value() const { return m_value; }
    unsigned int timeScale() const { return m_timeScale; }
    // 0 for a time scale of 0.
    double seconds() const {
        return m_timeScale == 0 ? 0.0 : static_cast<double>(m_value) / static_cast<double>(m_timeScale);
    }

    bool operator==(TimeStamp const& other) const = default;

private:
    std::uint64_t m_value = 0;
    unsigned int m_timeScale = 0;
};

} // namespace KryCursorData
