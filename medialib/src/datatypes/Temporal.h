// The place of an object in time, in ticks: clips, tracks, mixers, effects and
// the timeline implement it, and the edge-modifier code measures edge regions
// against it. An interface; callers follow the implementer's threading rules.
#pragma once

#include "medialib/datatypes/Range.h"

namespace VtMediaLib {

class Temporal {
public:
    virtual ~Temporal() = default;

    virtual long long startTime() const = 0;
    virtual long long endTime() const = 0;
    virtual long long duration() const = 0;

    // The range from startTime() over duration(); duration() is asked first.
    Range<long long> timeRange() const {
        long long const length = duration();
        long long const start = startTime();
        return Range<long long>(start, length);
    }
};

} // namespace VtMediaLib
