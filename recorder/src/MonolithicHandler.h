// One handler that takes raw frames, compressed frames and audio alike (the movie outputs). Its three
// bases share one CaptureHandler, so a Recorder calls it once per step whichever base inputs report.
#pragma once

#include "recorder/AudioCaptureHandler.h"
#include "recorder/CompressedVideoCaptureHandler.h"
#include "recorder/VideoCaptureHandler.h"

namespace KryCapture {

class MonolithicHandler : public VideoCaptureHandler,
                          public CompressedVideoCaptureHandler,
                          public AudioCaptureHandler {
public:
    ~MonolithicHandler() override = default;
};

} // namespace KryCapture
