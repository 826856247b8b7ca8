// The playhead's time code beside its handle, "hours:minutes:seconds;frames", with frames counted at
// the project's whole ticks per second. Pure function; any thread.
#pragma once

#include "medialib/datatypes/ProjectEditRate.h"

#include <string>

namespace VtEditor {

class TimeCode {
public:
    // 3725 × 30 + 7 ticks at 30 ticks a second read "1:02:05;07". At a rate under one tick a second
    // there are no frames: the seconds come from the exact rate and the frames read 00.
    static std::string format(long long ticks, VtMediaLib::ProjectEditRate::EditRate editRate);
};

} // namespace VtEditor
