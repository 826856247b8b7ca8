// Checks that a named shared-memory object belongs to this process's user and
// is closed to everyone else before the recorder takes commands from it.
// Stateless; any thread may call it.
#pragma once

#include <string>

namespace VtRecorderIPC::platform {

class PrivateSharedObject {
public:
    // Throws boost::interprocess::interprocess_exception when an object named
    // `name` exists but is owned by another user or open to group or others.
    // A missing object is left for the caller's own open to report.
    static void requireOwnedByUser(std::string const& name);
};

} // namespace VtRecorderIPC::platform
