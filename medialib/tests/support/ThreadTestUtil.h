// Helpers for tests that coordinate real threads: waiting on a condition that another thread will
// make true. The time limit only turns a hang into a failure; no test asserts on timing.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace VtTest {

// Spins (yielding) until pred() holds; false if it still does not after a generous limit.
inline bool eventually(std::function<bool()> const& pred,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    auto const deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Gives threads that are about to block a moment to reach the wait. Used only before checking that
// something did NOT happen, where a too-short pause can hide a fault but never invent one.
inline void settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace VtTest
