/*
 * Each pass fires the due timers, then waits for the next timer, the deadline or one slice,
 * whichever comes first, and serves watched descriptors and posted work. Without watches the wait
 * happens in the executor, otherwise in poll. Callbacks end the loop through a flag that the pass
 * reads after the timers and again after the rest.
 */
#include "process/RunLoop.h"

#include <algorithm>
#include <poll.h>

namespace VtRecorder {

namespace {

// The longest the loop blocks in one place: posted work and watched descriptors wait at most this.
constexpr std::chrono::milliseconds kSlice{10};

} // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() {
    LumRec::MainThreadExecutor::install(&m_executor);
}

RunLoop::~RunLoop() {
    if (LumRec::MainThreadExecutor::installed() == &m_executor)
        LumRec::MainThreadExecutor::install(nullptr);
}

void RunLoop::addTimer(double firstDelaySeconds, double periodSeconds, Callback callback) {
    auto const toDuration = [](double seconds) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    m_timers.push_back(
        {Clock::now() + toDuration(firstDelaySeconds), toDuration(periodSeconds), std::move(callback)});
}

void RunLoop::addReadWatch(int fd, Callback callback) {
    m_watches.push_back({fd, std::move(callback)});
}

void RunLoop::removeReadWatch(int fd) {
    std::erase_if(m_watches, [fd](Watch const& watch) { return watch.fd == fd; });
}

int RunLoop::runOnce(double seconds) {
    // A quit() made before this call is forgotten, so it must come from something the running loop
    // calls.
    m_quit = false;
    Clock::time_point const deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        // Timers come before the deadline check: a call with zero seconds still fires those that
        // are due, but returns before it serves descriptors or posted work.
        fireDueTimers();
        if (m_quit)
            return kQuit;
        Clock::time_point const now = Clock::now();
        if (now >= deadline)
            return kTimedOut;
        Clock::time_point until = deadline;
        for (Timer const& timer : m_timers)
            until = std::min(until, timer.due);
        // A timer 250 ms away gives a wait of 10 ms; one that came due since its check gives a
        // negative difference, raised to zero.
        Clock::duration const wait =
            std::clamp<Clock::duration>(until - now, Clock::duration::zero(), kSlice);
        if (m_watches.empty()) {
            m_executor.runPending(std::chrono::duration_cast<std::chrono::milliseconds>(wait));
        } else {
            serveWatches(wait);
            // The wait was already spent in poll, so this must not block again.
            m_executor.runPending(std::chrono::milliseconds(0));
        }
        if (m_quit)
            return kQuit;
    }
}

void RunLoop::run() {
    while (runOnce(3600.0) != kQuit) {
    }
}

void RunLoop::quit() {
    m_quit = true;
}

void RunLoop::fireDueTimers() {
    // By index: a callback may add a timer.
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Clock::time_point const now = Clock::now();
        if (m_timers[i].due > now)
            continue;
        // A late loop fires a timer once, not once per missed period.
        m_timers[i].due = now + m_timers[i].period;
        // Run from a copy, because a callback that adds a timer may reallocate the table and
        // destroy the function being run.
        Callback const callback = m_timers[i].callback;
        callback();
    }
}

void RunLoop::serveWatches(Clock::duration wait) {
    std::vector<pollfd> fds;
    fds.reserve(m_watches.size());
    for (Watch const& watch : m_watches)
        fds.push_back({watch.fd, POLLIN, 0});
    // Rounded up: 0.4 ms cut to 0 would make the loop spin until the timer is due.
    int const timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0)
        return;
    // A callback may remove a watch: the table is only trusted where it still names the polled descriptor.
    for (std::size_t i = 0; i < fds.size() && i < m_watches.size(); ++i) {
        // When a callback removes an earlier watch, the later ones move down, no longer match and
        // are skipped; unread data makes poll report them again on the next pass.
        if (m_watches[i].fd == fds[i].fd && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
            Callback const callback = m_watches[i].callback;
            callback();
        }
    }
}

} // namespace VtRecorder
