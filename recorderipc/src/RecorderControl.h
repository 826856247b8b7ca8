// What the recorder implements to receive the editor's commands. The command
// loop calls it on the loop's thread and does not own it. Each answer tells
// whether the command took effect; the loop itself does not use it.
#pragma once

namespace VtRecorderIPC {

class RecorderControl {
public:
    virtual bool prepare() = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool pause() = 0;
    virtual bool resume() = 0;
    virtual bool abort() = 0;

protected:
    // Not deletable through this interface: the loop never owns its control.
    ~RecorderControl() = default;
};

} // namespace VtRecorderIPC
