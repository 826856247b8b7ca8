#include "moviewriter/platform/FFmpegLog.h"

#include "vtlog/Log.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <mutex>
#include <string>

namespace VtRenderLib::platform {

namespace {

// How many QuietFFmpegLog live on this thread now.
thread_local int quieted = 0;

VtLog::Level levelOf(int ffmpegLevel) {
    if (quieted > 0)
        return VtLog::Level::debug;
    if (ffmpegLevel <= AV_LOG_ERROR)
        return VtLog::Level::error;
    if (ffmpegLevel <= AV_LOG_WARNING)
        return VtLog::Level::warn;
    if (ffmpegLevel <= AV_LOG_INFO)
        return VtLog::Level::info;
    return VtLog::Level::debug;
}

extern "C" void toVtLog(void* object, int ffmpegLevel, char const* format, va_list arguments) {
    // The library's own threshold still applies: programs and tests lower it to keep FFmpeg quiet.
    if (ffmpegLevel > av_log_get_level())
        return;
    VtLog::Level const level = levelOf(ffmpegLevel);
    if (!VtLog::enabled(level))
        return;
    // A message may come in pieces; the prefix ("[libx264 @ 0x...]") is printed before a line's first.
    thread_local std::string line;
    thread_local int printPrefix = 1;
    char piece[1024];
    av_log_format_line2(object, ffmpegLevel, format, arguments, piece, sizeof piece, &printPrefix);
    line += piece;
    if (line.empty() || line.back() != '\n')
        return;
    line.pop_back();
    if (!line.empty())
        VtLog::write(level, "FFmpeg: ", line);
    line.clear();
}

} // namespace

void sendFFmpegLogToVtLog() {
    static std::once_flag installed;
    std::call_once(installed, [] { av_log_set_callback(toVtLog); });
}

QuietFFmpegLog::QuietFFmpegLog() {
    ++quieted;
}

QuietFFmpegLog::~QuietFFmpegLog() {
    --quieted;
}

} // namespace VtRenderLib::platform
