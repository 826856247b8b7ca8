// Turns one received message into the matching RecorderControl call. Shared by
// both loops; stateless.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VtRecorderIPC {
class RecorderControl;
}

namespace VtRecorderIPC::internal {

class CommandDispatch {
public:
    enum class Outcome { Continue, Quit };

    // Messages of another size and unknown codes are ignored.
    static Outcome dispatch(RecorderControl& control, std::uint32_t code, std::size_t receivedSize);
};

} // namespace VtRecorderIPC::internal
