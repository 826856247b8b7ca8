// Asked by the command loop after "quit", on the loop's thread, whether the
// recorder may end (its files are finished). Owned by the recorder.
#pragma once

namespace VtRecorderIPC {

class EventLoopExitCondition {
public:
    virtual ~EventLoopExitCondition() = default;

    virtual bool canExit() = 0;
};

} // namespace VtRecorderIPC
