// SIGINT and SIGTERM of command-line mode: either ends the loop they are installed on, as the quit hot
// key does, so that a recording stopped from a terminal is finished and its bundle written; a second
// one ends the process at once. The handlers only write a byte into a pipe the loop watches and give
// the signals back their default action; everything else runs on the loop's thread.
// Main thread; one at a time; the previous handlers come back when it goes.
#pragma once

#include <csignal>

namespace VtRecorder {

class RunLoop;

class StopSignals {
public:
    explicit StopSignals(RunLoop& loop);
    ~StopSignals();
    StopSignals(StopSignals const&) = delete;
    StopSignals& operator=(StopSignals const&) = delete;

private:
    void drain();

    RunLoop& m_loop;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    struct sigaction m_previousInterrupt {};
    struct sigaction m_previousTerminate {};
};

} // namespace VtRecorder
