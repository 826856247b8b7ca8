#include "FuzzSupport.h"

#include "vtlog/Log.h"

extern "C" {
#include <libavutil/log.h>
}
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mpg123.h>
#include <system_error>

namespace VtFuzz {

namespace {

int ffmpegLevelOf(VtLog::Level level) {
    switch (level) {
    case VtLog::Level::debug:
        return AV_LOG_DEBUG;
    case VtLog::Level::info:
        return AV_LOG_INFO;
    case VtLog::Level::warn:
        return AV_LOG_WARNING;
    case VtLog::Level::error:
        return AV_LOG_ERROR;
    case VtLog::Level::off:
        return AV_LOG_QUIET;
    }
    return AV_LOG_QUIET;
}

class Scratch {
public:
    Scratch() {
        std::string name = (std::filesystem::temp_directory_path() /
                            ("vt-fuzz-" + std::string(program_invocation_short_name) + "-XXXXXX"))
                               .string();
        if (!::mkdtemp(name.data())) {
            std::perror("the fuzz run's scratch folder");
            std::abort();
        }
        m_path = name;
    }
    Scratch(Scratch const&) = delete;
    Scratch& operator=(Scratch const&) = delete;
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    std::filesystem::path const& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace

void followLogThreshold() {
    if (!std::getenv("VT_LOG"))
        VtLog::setThreshold(VtLog::Level::off);
    av_log_set_level(ffmpegLevelOf(VtLog::threshold()));
}

std::filesystem::path const& scratchFolder() {
    static Scratch const folder;
    return folder.path();
}

std::string scratchFile(std::string const& name) {
    return (scratchFolder() / name).string();
}

} // namespace VtFuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VtFuzz::followLogThreshold();
    return 0;
}

// mpg123 has no message callback: each decoder handle prints to standard error unless it is made
// quiet, and its handles are made inside libsndfile (MP3 sound files) and libopenmpt (FFmpeg's module
// reader), out of our reach. The target's own mpg123_new, which the dynamic linker gives those
// libraries before mpg123's, makes each handle quiet unless VT_LOG asks for warnings.
extern "C" mpg123_handle* mpg123_new(char const* decoder, int* error) {
    using New = mpg123_handle* (*)(char const*, int*);
    static New const next = reinterpret_cast<New>(::dlsym(RTLD_NEXT, "mpg123_new"));
    if (!next) {
        if (error)
            *error = MPG123_ERR;
        return nullptr;
    }
    mpg123_handle* const handle = next(decoder, error);
    if (handle && !VtLog::enabled(VtLog::Level::warn))
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    return handle;
}
