// What the recorder does between commands: ends itself when the editor is gone, stops or aborts the
// recording when the disk runs full, ends the run after an error of the facade, and otherwise gives the
// main loop half a second (its disk timer, the project conversion's main-thread work), cut short when a
// command comes. The command loop calls it on the main thread; it owns neither the facade nor the loops.
#pragma once

#include "recorderipc/EventLoopWaitFunction.h"

#include <ostream>
#include <sys/types.h>

namespace RecorderLib {
class DezEzizezod;
}
namespace VtRecorderIPC {
class EventLoop;
}

namespace VtRecorder {

class RunLoop;

class CarbonWaitFunction : public VtRecorderIPC::EventLoopWaitFunction {
public:
    static constexpr double kWaitSeconds = 0.5;

    // The process that started the recorder is the one whose end ends it; on Linux an orphan may be
    // adopted by a sub-reaper instead of the first process, so the parent id the process started with
    // is compared. The lines go to `out`.
    CarbonWaitFunction(RecorderLib::DezEzizezod& facade, VtRecorderIPC::EventLoop& loop, RunLoop& runLoop,
                       pid_t parentAtStart, std::ostream& out);

    ~CarbonWaitFunction() override;
    CarbonWaitFunction(CarbonWaitFunction const&) = delete;
    CarbonWaitFunction& operator=(CarbonWaitFunction const&) = delete;

    int execute() override;
    // The half second ends as soon as the descriptor turns readable: a command is taken when it is sent.
    void wakeOn(int descriptor) override;

private:
    void handleDiskFull();

    RecorderLib::DezEzizezod& m_facade;
    VtRecorderIPC::EventLoop& m_loop;
    RunLoop& m_runLoop;
    pid_t m_parentAtStart;
    std::ostream& m_out;
    // The recording is stopped or aborted once; later steps only ask for the end again.
    bool m_diskFullHandled = false;
    // The descriptor watched on the main loop, -1 while none is.
    int m_wakeDescriptor = -1;
};

} // namespace VtRecorder
