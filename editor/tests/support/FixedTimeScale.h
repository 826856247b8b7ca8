// The timeline's time scale at a fixed zoom, for widgets laid out along time in tests: a whole
// number of pixels per tick, never scrolled, the screen's x the same as the track area's, 30 ticks a
// second.
#pragma once

#include "editor/core/widgets/TimeScaleControllerInterface.h"

namespace VtEditorTest {

class FixedTimeScale : public VtEditor::TimeScaleControllerInterface {
public:
    explicit FixedTimeScale(int pixelsPerTick) : m_pixelsPerTick(pixelsPerTick) {}

    long long timeForGlobalPosition(double globalX) const override { return durationForLength(globalX); }
    long long timeForPosition(double x) const override { return durationForLength(x); }
    long long durationForLength(double pixels) const override {
        return static_cast<long long>(pixels / m_pixelsPerTick);
    }
    double positionForTime(long long ticks) const override { return lengthForDuration(ticks, 0); }
    double globalPositionForTime(long long ticks) const override { return lengthForDuration(ticks, 0); }
    double lengthForDuration(long long ticks, int minimumPixels) const override {
        double const pixels = static_cast<double>(m_pixelsPerTick) * static_cast<double>(ticks);
        return minimumPixels != 0 && pixels < minimumPixels ? minimumPixels : pixels;
    }
    double scrolledPositionForTime(long long ticks) const override { return lengthForDuration(ticks, 0); }
    VtMediaLib::ProjectEditRate::EditRate editRate() const override { return {30, 1}; }

private:
    int m_pixelsPerTick;
};

} // namespace VtEditorTest
