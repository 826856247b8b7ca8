// What the recorded side data says a viewer should look at, and when: clicks (at the cursor), caret
// moves (typing), front-window changes and sizeable screen changes, each as a time and an area in
// picture pixels. Only what happens inside the clip counts. Built by one engine call.
#pragma once

#include "autoframe/AutoframeRecords.h"

#include <cstdint>
#include <vector>

namespace AutoframeNS {
class Params;
}

namespace AutoframeNS::detail {

class FramingTimeline;

struct Interest {
    std::int64_t time;
    Rectangle area;
};

struct Interests {
    // What the user did: clicks and typing, in time order.
    std::vector<Interest> actions;
    // The front window each time another one comes to the front (and the one in front when the clip
    // starts), in time order.
    std::vector<Interest> windows;
    // Each time stamp's changed rectangles together, when they are neither a speck nor most of the
    // picture, in time order.
    std::vector<Interest> changes;
};

Interests gatherInterests(Params const& params, FramingTimeline const& framings);

} // namespace AutoframeNS::detail
