/*
 * Runs a look-up on a detached thread and waits for it no longer than the timeout. After a timeout
 * m_running stays set, so further probes answer busy until the old finder returns.
 */
#include "zonepicker/core/ScrollAreaProbe.h"

#include <mutex>
#include <thread>

namespace Zonepicker {

// Held through a shared pointer by the worker too, so a look-up that outlives the wait still has a
// state to write to.
struct ScrollAreaProbe::State {
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    Zonecommon::AXElement found;
};

bool ScrollAreaProbe::busy() const {
    return m_running && !m_running->done.load();
}

ScrollAreaProbe::Outcome ScrollAreaProbe::probe(Finder finder, Zonecommon::AXElement* element,
                                                std::chrono::milliseconds timeout) {
    *element = Zonecommon::AXElement();
    if (busy())
        return Outcome::busy;
    auto state = std::make_shared<State>();
    m_running = state;
    ++m_started;
    std::thread([state, finder = std::move(finder)] {
        Zonecommon::AXElement found = finder(state->cancelled);
        {
            std::lock_guard lock(state->mutex);
            // A cancelled look-up gives back what it found instead of handing it over.
            if (!state->cancelled.load())
                state->found = std::move(found);
        }
        state->done.store(true);
    }).detach();
    auto const start = std::chrono::steady_clock::now();
    while (!state->done.load() && std::chrono::steady_clock::now() - start < timeout)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard lock(state->mutex);
    // Read again after the loop, so a look-up that finished right at the deadline still counts.
    if (!state->done.load()) {
        state->cancelled.store(true);
        return Outcome::timedOut;
    }
    // The local pointer keeps the state and its locked mutex alive past this.
    m_running.reset();
    if (!state->found)
        return Outcome::none;
    *element = std::move(state->found);
    return Outcome::found;
}

} // namespace Zonepicker
