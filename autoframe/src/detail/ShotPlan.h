// Turns what a viewer should look at into views ("shots") that each stay long enough to read: a
// shot is reached at its time after a move of the fade length and held until the next move begins,
// at least the hold length. Clicks and typing come first; front-window changes, then screen changes
// take the gaps they fit in; a long quiet spell zooms back out. Used by one engine call.
#pragma once

#include "autoframe/AutoframeRecords.h"
#include "autoframe/detail/Interests.h"

#include <cstdint>
#include <vector>

namespace AutoframeNS::detail {

class FramingTimeline;

struct Timing {
    std::int64_t first; // the clip's first and last tick
    std::int64_t last;
    std::int64_t fade; // the length of a move
    std::int64_t hold; // the shortest time a view stays still
    std::int64_t idle; // how long nothing happens before the view zooms out
    std::int64_t spacing() const { return hold + fade; }
};

struct Shot {
    std::int64_t time;      // when the view arrives
    std::int64_t lastEvent; // the last moment the view must still show what it shows
    Rectangle area;         // what it shows, in picture pixels; empty for the whole picture
};

std::vector<Shot> planShots(Interests const& interests, Timing const& timing,
                            FramingTimeline const& framings);

// Each shot's rectangle at its time; a shot that shows what the one before shows is left out.
std::vector<AF_TIME_RECT> frameShots(std::vector<Shot> const& shots, FramingTimeline const& framings);

} // namespace AutoframeNS::detail
