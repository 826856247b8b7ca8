// Builds the names of the channel's shared objects as fresh strings, so the
// library's own code never shares a buffer between threads. The suffix set
// (by an editor for itself, or by a test program) gives private names.
// Without one set in the process, $VT_RECORDER_CHANNEL_SUFFIX gives it, so that
// an editor and the recorders it starts share a channel of their own apart from
// other editors of the same user (the test programs that run them side by side);
// a value with anything but letters, digits, '-' and '_', or longer than 64, is
// not used.
#pragma once

#include <string>

namespace VtRecorderIPC::internal {

class ChannelNames {
public:
    static std::string commandQueue();
    static std::string counter();

    // Appends `suffix` to every shared name of this process from now on.
    // Called before any channel object exists.
    static void setSuffixForTesting(std::string const& suffix);
    static std::string suffix();
};

} // namespace VtRecorderIPC::internal
