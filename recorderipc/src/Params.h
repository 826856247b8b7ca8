// The names of the objects the editor and the recorder share. Static only; the
// queue name is rebuilt into one process-wide string on each call, so callers
// on several threads must not use toRecorderQueueName() at the same time.
#pragma once

namespace VtRecorderIPC {

class Params {
public:
    // "Veltrano_To_Recorder_" followed by the user's login name. The pointer
    // stays valid until the next call.
    static char const* toRecorderQueueName();

    // The shared message counter of the blocking (Boost) channel.
    static char const* messageQueueSemaphoreName();

    // Reserved; no operation of the channel uses it.
    static char const* messageCounterName();
};

} // namespace VtRecorderIPC
