// Scope that marks "queued update commands are running", so observers can leave alone the changes
// those commands make. The project's update queue holds one while it runs them; editing thread only.
#pragma once

#include <cstdint>

namespace VtMediaLib {

class ExecutingUpdateCommandsMode {
public:
    ExecutingUpdateCommandsMode();
    ~ExecutingUpdateCommandsMode();
    ExecutingUpdateCommandsMode(ExecutingUpdateCommandsMode const&) = delete;
    ExecutingUpdateCommandsMode& operator=(ExecutingUpdateCommandsMode const&) = delete;

    static bool isExecutingUpdateCommands();

private:
    static std::int32_t s_executingUpdateCommandsCount;
};

} // namespace VtMediaLib
