// The zoom-and-pan engine as its callers hold it (by shared pointer): the rectangles to show over a
// whole clip, and the one rectangle to show at a time. AutoframeWorker is the engine itself; callers
// that only pass an engine on take this interface. An engine keeps no state between calls; each
// call runs on the caller's thread.
#pragma once

#include "autoframe/AutoframeRecords.h"

#include <cstdint>

namespace AutoframeNS {

class Params;
class ProgressReporter;

class Autoframe {
public:
    virtual ~Autoframe();

    // The rectangles to show, in increasing time: each is reached at its time, after a move of the
    // fade duration, and held until the move to the next one begins. Reports to `progress` when one
    // is given (null for none). Throws AutoframeException.
    virtual AF_TIME_RECT_LIST rectsForClip(Params const* params, ProgressReporter* progress) = 0;
    // One rectangle (the list's first) to show at `time`. Throws AutoframeException.
    virtual AF_TIME_RECT_LIST rectsAtTime(Params const* params, std::int64_t time) = 0;
};

} // namespace AutoframeNS
