#include "process/StopSignals.h"

#include "process/RunLoop.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace VtRecorder {

namespace {

// The pipe's write end as the handler sees it; -1 while no StopSignals is installed.
std::atomic<int> g_wakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free descriptor");

extern "C" void onStopSignal(int) {
    int const savedErrno = errno;
    int const fd = g_wakeFd.load();
    if (fd >= 0) {
        char const byte = 1;
        // A full pipe already holds a wake-up: the byte may be dropped.
        [[maybe_unused]] ssize_t const written = ::write(fd, &byte, 1);
    }
    // The first signal asks for the end; finishing the movies may take a while (a start that waits for
    // the screen, many pictures per second to write out). A second one ends the process at once, by the
    // signal's own action: a recording is never deaf to them.
    struct sigaction fallBack {};
    fallBack.sa_handler = SIG_DFL;
    sigemptyset(&fallBack.sa_mask);
    ::sigaction(SIGINT, &fallBack, nullptr);
    ::sigaction(SIGTERM, &fallBack, nullptr);
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals(RunLoop& loop) : m_loop(loop) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make the pipe for the stop signals: ") +
                                 std::strerror(errno));
    m_readEnd = fds[0];
    m_writeEnd = fds[1];
    g_wakeFd.store(m_writeEnd);
    m_loop.addReadWatch(m_readEnd, [this] { drain(); });

    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls of the main thread (poll) come back on their own.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &m_previousInterrupt);
    ::sigaction(SIGTERM, &action, &m_previousTerminate);
}

StopSignals::~StopSignals() {
    ::sigaction(SIGINT, &m_previousInterrupt, nullptr);
    ::sigaction(SIGTERM, &m_previousTerminate, nullptr);
    g_wakeFd.store(-1);
    m_loop.removeReadWatch(m_readEnd);
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void StopSignals::drain() {
    char bytes[64];
    bool signalled = false;
    while (::read(m_readEnd, bytes, sizeof bytes) > 0)
        signalled = true;
    if (signalled)
        m_loop.quit();
}

} // namespace VtRecorder
