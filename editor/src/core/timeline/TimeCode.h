// The playhead's and the ruler's time code, "hours:minutes:seconds:frames", with frames counted at the
// project's frame rate. The NTSC rates (29.97 and 59.94) count drop-frame time code, which skips frame
// numbers so that the code keeps up with the clock, and say so with ";" before the frames; every other
// rate counts each frame and writes ":". Pure function; any thread.
#pragma once

#include "medialib/datatypes/ProjectEditRate.h"

#include <string>

namespace VtEditor {

class TimeCode {
public:
    // 3725 × 30 + 7 ticks at 30 ticks a second read "1:02:05:07"; 1800 ticks at 29.97 read
    // "0:01:00;02". A rate that is not whole counts frames at its nearest whole rate (23.976 as 24). At a
    // rate under one tick a second there are no frames: the seconds come from the exact rate and the
    // frames read 00.
    static std::string format(long long ticks, VtMediaLib::ProjectEditRate::EditRate editRate);

    // Whether the rate is one of those written in drop-frame time code.
    static bool isDropFrame(VtMediaLib::ProjectEditRate::EditRate editRate);
};

} // namespace VtEditor
