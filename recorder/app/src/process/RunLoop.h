// The recorder's main event loop: a plain poll loop that fires its timers, serves the work other
// threads post to the main thread (the project conversion) and reads the descriptors it watches (the
// X connection of the hot keys). The main thread owns the one loop and runs it in slices between
// commands, or whole until quit() in command-line mode. post() of the installed executor may come from
// any thread; everything else belongs to the loop's thread.
#pragma once

#include "lumrec/TaskQueueExecutor.h"

#include <chrono>
#include <functional>
#include <vector>

namespace VtRecorder {

class RunLoop {
public:
    // What a slice of the loop answers: its time ran out, or quit() ended it.
    static constexpr int kTimedOut = -9875;
    static constexpr int kQuit = -9876;

    using Callback = std::function<void()>;

    // The process's loop; the first call, on the main thread, makes it and installs its executor as
    // the main thread's executor of the project conversion.
    static RunLoop& main();

    RunLoop();
    ~RunLoop();
    RunLoop(RunLoop const&) = delete;
    RunLoop& operator=(RunLoop const&) = delete;

    // A repeating timer; it is kept for the life of the loop and only fires while the loop runs.
    void addTimer(double firstDelaySeconds, double periodSeconds, Callback callback);
    // Calls the callback whenever the descriptor has something to read while the loop runs.
    void addReadWatch(int fd, Callback callback);
    void removeReadWatch(int fd);

    // Runs the loop for that long, or until quit(); answers kTimedOut or kQuit.
    int runOnce(double seconds);
    // Runs until quit().
    void run();
    void quit();

private:
    using Clock = std::chrono::steady_clock;

    struct Timer {
        Clock::time_point due;
        Clock::duration period;
        Callback callback;
    };
    struct Watch {
        int fd;
        Callback callback;
    };

    void fireDueTimers();
    void serveWatches(Clock::duration wait);

    LumRec::TaskQueueExecutor m_executor;
    std::vector<Timer> m_timers;
    std::vector<Watch> m_watches;
    bool m_quit = false;
};

} // namespace VtRecorder
