// The zoom-and-pan engine. It follows what the user did in a screen recording (clicks, typing, the
// front window, sizeable screen changes) with rectangles of the target's aspect ratio inside the
// recorded picture, never smaller than the target (the picture is not enlarged) nor zoomed in more
// than twice the widest view, each held at least two seconds so that it can be read, and zooms back
// out when nothing happens for five seconds. Keeps no state between calls: one object may serve many
// calls, one at a time; each call runs on its caller's thread.
#pragma once

#include "autoframe/Autoframe.h"

namespace AutoframeNS {

class AutoframeWorker : public Autoframe {
public:
    AutoframeWorker();
    ~AutoframeWorker() override;

    // Needs the time scale, target size, clip interval, fade duration and a recording region; the
    // clip must last one move and one hold. No list of side data is required: without any the
    // answer is empty.
    AF_TIME_RECT_LIST rectsForClip(Params const* params, ProgressReporter* progress) override;
    // The rectangle of the clip's plan in effect at `time`; before the first one, the front window
    // then in front, else the widest view.
    AF_TIME_RECT_LIST rectsAtTime(Params const* params, std::int64_t time) override;
    // The rectangle that shows the latest front window of `params` as large as the target allows,
    // at that window's time. Needs only the target size, a recording region and a window.
    AF_TIME_RECT_LIST calcKeyframeAtWindow(Params const* params);
};

} // namespace AutoframeNS
