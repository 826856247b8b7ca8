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

    // A descriptor that turns readable when a command may have been sent: a wait
    // that watches it ends then, so that the loop takes the command at once
    // rather than when the wait runs out. Given by the loop before it first
    // calls execute(); the loop drains it. The default does not watch it.
    virtual void wakeOn(int /*descriptor*/) {}
};

} // namespace VtRecorderIPC
