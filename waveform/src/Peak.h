// The minimum and maximum sample of one window of audio: the unit that waveforms are drawn from. A plain
// value; the null peak (both fields NaN) marks a window without data yet.
#pragma once

#include <ostream>

namespace VtWaveformLib {

class Peak {
public:
    // The null peak.
    Peak();
    Peak(float min, float max) : m_min(min), m_max(max) {}

    void setMinMax(float min, float max) {
        m_min = min;
        m_max = max;
    }
    float min() const { return m_min; }
    float max() const { return m_max; }

    bool isNull() const { return m_min != m_min || m_max != m_max; }

    // The peak of both windows together; a NaN field gives way to the other peak's field.
    Peak join(Peak const& other) const {
        Peak result(*this);
        result.joinAssign(other);
        return result;
    }
    void joinAssign(Peak const& other) {
        if (m_min != m_min || other.m_min < m_min)
            m_min = other.m_min;
        if (m_max != m_max || other.m_max > m_max)
            m_max = other.m_max;
    }

    // Ordered comparison of both fields, so two null peaks are never equal.
    bool operator==(Peak const& other) const { return m_max == other.m_max && m_min == other.m_min; }

private:
    float m_min;
    float m_max;
};

std::ostream& operator<<(std::ostream& out, Peak const& peak);

} // namespace VtWaveformLib
