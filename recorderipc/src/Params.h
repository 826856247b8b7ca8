// The names of the objects the editor and the recorder share. Static only; the
// queue name is rebuilt into one process-wide string on each call, so callers
// on several threads must not use toRecorderQueueName() at the same time.
#pragma once

#include <string>

namespace VtRecorderIPC {

class Params {
public:
    // "Veltrano_To_Recorder_" followed by the user's login name and the suffix. The pointer
    // stays valid until the next call.
    static char const* toRecorderQueueName();

    // The shared message counter of the blocking (Boost) channel.
    static char const* messageQueueSemaphoreName();

    // Reserved; no operation of the channel uses it.
    static char const* messageCounterName();

    // What ends every shared name of this process: the one set, else $VT_RECORDER_CHANNEL_SUFFIX
    // (letters, digits, '-' and '_', at most 64), else nothing. An editor sets one of its own before
    // its first channel object and hands it to the recorders it starts in that variable, so that two
    // editors of one user keep their channels apart.
    static std::string channelSuffix();
    static void setChannelSuffix(std::string const& suffix);
};

} // namespace VtRecorderIPC
