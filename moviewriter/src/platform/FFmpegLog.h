// FFmpeg's own messages (its libraries' and the encoders' inside them, such as x264's statistics at
// the end of a stream) sent to the diagnostics channel instead of straight to standard error: errors
// stay errors, warnings warnings, everything chattier is info or debug. Installed once per process by
// the programs at start-up; any thread may log through it afterwards.
#pragma once

namespace VtRenderLib::platform {

void sendFFmpegLogToVtLog();

} // namespace VtRenderLib::platform
