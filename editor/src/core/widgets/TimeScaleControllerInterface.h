// The timeline's scale between ticks and pixels at the current zoom, as the widgets ask it. The
// timeline controller implements it and the clip, effect and action controllers pass it on; widgets
// hold it without owning it. Main thread only.
#pragma once

namespace VtEditor {

class TimeScaleControllerInterface {
public:
    virtual ~TimeScaleControllerInterface() = default;
    // Pixels for a duration; raised to `minimumPixels` when that is not 0 and the length is smaller.
    virtual double lengthForDuration(long long durationTicks, int minimumPixels) const = 0;
    virtual long long durationForLength(double pixels) const = 0;
};

} // namespace VtEditor
