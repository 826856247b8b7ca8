#include "FuzzSupport.h"

#include "vtlog/Log.h"

extern "C" {
#include <libavutil/log.h>
}
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <mpg123.h>
#include <system_error>
#include <unistd.h>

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

// A crash, a timeout, an interruption or an out-of-memory report ends a libFuzzer run at once, past
// every destructor; what the run leaves then is removed by a child process of its own. It waits for the
// end of a pipe whose one writer is this process, which the kernel closes however the process ends, and
// then runs rm on the folder. It ignores the terminal's signals, so that an interrupted run is cleaned
// up too. Between the fork and the exec the child of a process with threads may only make calls that
// are safe in a signal handler: what rm is given is made before.
void removeWhenThisProcessEnds(std::string const& folder) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    char const* const arguments[] = {"rm", "-rf", "--", folder.c_str(), nullptr};
    pid_t const child = ::fork();
    if (child == 0) {
        ::close(ends[1]);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        for (int const signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            ::sigaction(signal, &ignore, nullptr);
        char byte;
        while (::read(ends[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::execv("/bin/rm", const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    ::close(ends[0]);
    // Without a child the destructor still removes the folder at a normal end.
    if (child < 0)
        ::close(ends[1]);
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
        removeWhenThisProcessEnds(name);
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
