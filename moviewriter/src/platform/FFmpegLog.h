// FFmpeg's own messages (its libraries' and the encoders' inside them, such as x264's statistics at
// the end of a stream) sent to the diagnostics channel instead of straight to standard error: errors
// stay errors, warnings warnings, everything chattier is info or debug. Installed once per process by
// the programs at start-up; any thread may log through it afterwards.
#pragma once

namespace VtRenderLib::platform {

void sendFFmpegLogToVtLog();

// While one lives, FFmpeg's messages from its thread go to the channel at debug level whatever their
// own: for work whose failures the caller reports in its own words, such as a program reading the media
// of a project, where "moov atom not found" would only repeat a sentence that names the file and why.
class QuietFFmpegLog {
public:
    QuietFFmpegLog();
    ~QuietFFmpegLog();
    QuietFFmpegLog(QuietFFmpegLog const&) = delete;
    QuietFFmpegLog& operator=(QuietFFmpegLog const&) = delete;
};

} // namespace VtRenderLib::platform
