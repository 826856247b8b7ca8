#include "recorderipc/platform/WakeSignal.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

namespace VtRecorderIPC::platform {

namespace {

extern "C" void ignoreWakeSignal(int) {}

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
    struct sigaction action {};
    action.sa_handler = ignoreWakeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(SIGURG, &action, nullptr);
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
    // after the check is pending and ends the sleep at once.
    ::ppoll(nullptr, 0, &timeout, &sleepMask);
}

} // namespace VtRecorderIPC::platform
