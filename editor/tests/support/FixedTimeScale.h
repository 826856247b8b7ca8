// The timeline's time scale at a fixed zoom, for widgets laid out along time in tests: a whole
// number of pixels per tick.
#pragma once

#include "editor/core/widgets/TimeScaleControllerInterface.h"

namespace VtEditorTest {

class FixedTimeScale : public VtEditor::TimeScaleControllerInterface {
public:
    explicit FixedTimeScale(int pixelsPerTick) : m_pixelsPerTick(pixelsPerTick) {}

    double lengthForDuration(long long ticks, int minimumPixels) const override {
        double const pixels = static_cast<double>(m_pixelsPerTick) * static_cast<double>(ticks);
        return minimumPixels != 0 && pixels < minimumPixels ? minimumPixels : pixels;
    }
    long long durationForLength(double pixels) const override {
        return static_cast<long long>(pixels / m_pixelsPerTick);
    }

private:
    int m_pixelsPerTick;
};

} // namespace VtEditorTest
