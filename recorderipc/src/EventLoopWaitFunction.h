// The recorder's own work between commands: the command loop calls execute()
// on its thread while no command is queued, and after "quit" until the exit
// condition holds. Owned by the recorder, never by the loop.
#pragma once

namespace VtRecorderIPC {

class EventLoopWaitFunction {
public:
    virtual ~EventLoopWaitFunction() = default;

    // The result is the recorder's own (its event wait status); the loop ignores it.
    virtual int execute() = 0;
};

} // namespace VtRecorderIPC
