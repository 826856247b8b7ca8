#include "recorderipc/platform/WakeSignal.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace VtRecorderIPC::platform {

namespace {

// The pipe's ends; made once and kept for the life of the process, as the handler is.
std::atomic<int> g_readEnd{-1};
std::atomic<int> g_writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free descriptor");

extern "C" void onWakeSignal(int) {
    int const savedErrno = errno;
    int const fd = g_writeEnd.load();
    if (fd >= 0) {
        char const byte = 1;
        // A full pipe already holds a wake-up: the byte may be dropped.
        [[maybe_unused]] ssize_t const written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

class BlockedWakeSignal {
public:
    BlockedWakeSignal() {
        sigset_t wake;
        sigemptyset(&wake);
        sigaddset(&wake, SIGURG);
        pthread_sigmask(SIG_BLOCK, &wake, &m_previous);
    }
    ~BlockedWakeSignal() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    BlockedWakeSignal(BlockedWakeSignal const&) = delete;
    BlockedWakeSignal& operator=(BlockedWakeSignal const&) = delete;

    sigset_t unblockedMask() const {
        sigset_t mask = m_previous;
        sigdelset(&mask, SIGURG);
        return mask;
    }

private:
    sigset_t m_previous{};
};

} // namespace

void WakeSignal::installHandler() {
    if (g_readEnd.load() < 0) {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
            g_writeEnd.store(fds[1]);
            g_readEnd.store(fds[0]);
        }
    }
    struct sigaction action {};
    action.sa_handler = onWakeSignal;
    sigemptyset(&action.sa_mask);
    // The signal may land on any thread of the recorder: their interrupted reads and writes go on.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGURG, &action, nullptr);
}

int WakeSignal::descriptor() {
    return g_readEnd.load();
}

void WakeSignal::drain() {
    int const fd = g_readEnd.load();
    if (fd < 0)
        return;
    char bytes[64];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
}

void WakeSignal::send(int pid) {
    if (pid > 0) {
        ::kill(pid, SIGURG);
    }
}

void WakeSignal::sleepUnless(std::function<bool()> const& ready, long seconds) {
    BlockedWakeSignal blocked;
    if (ready()) {
        return;
    }
    const sigset_t sleepMask = blocked.unblockedMask();
    timespec timeout{};
    timeout.tv_sec = seconds;
    // ppoll swaps in the mask and sleeps in one step; a signal that came in
    // after the check is pending and ends the sleep at once. One taken by
    // another thread has left its byte in the pipe.
    pollfd wake{descriptor(), POLLIN, 0};
    ::ppoll(&wake, wake.fd >= 0 ? 1 : 0, &timeout, &sleepMask);
    drain();
}

} // namespace VtRecorderIPC::platform
