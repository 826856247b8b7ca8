// The timeline's scale between ticks and pixels at the current zoom, as the widgets and controllers
// ask it. The timeline controller implements it and the clip, effect and action controllers pass it
// on; widgets hold it without owning it. Main thread only.
#pragma once

#include "medialib/datatypes/ProjectEditRate.h"

namespace VtEditor {

class TimeScaleControllerInterface {
public:
    virtual ~TimeScaleControllerInterface() = default;

    // The nearest tick for a screen x.
    virtual long long timeForGlobalPosition(double globalX) const = 0;
    // The tick that x in the visible track area lies in.
    virtual long long timeForPosition(double x) const = 0;
    // The nearest whole duration for a length.
    virtual long long durationForLength(double pixels) const = 0;
    // x in the visible track area.
    virtual double positionForTime(long long ticks) const = 0;
    // The screen x of the tick.
    virtual double globalPositionForTime(long long ticks) const = 0;
    // Pixels for a duration; raised to `minimumPixels` when that is not 0 and the length is smaller.
    virtual double lengthForDuration(long long durationTicks, int minimumPixels) const = 0;
    // x in the whole track area, as though it were not scrolled.
    virtual double scrolledPositionForTime(long long ticks) const = 0;
    // The project's ticks per second.
    virtual VtMediaLib::ProjectEditRate::EditRate editRate() const = 0;
};

} // namespace VtEditor
