// The login name of the process's user, which keeps each user's command queue
// apart from every other user's. Stateless; any thread may call it.
#pragma once

#include <string>

namespace VtRecorderIPC::platform {

class LoginName {
public:
    // The session's login name; when the system has none for this process (no
    // controlling terminal, no utmp entry), the name of the effective user, and
    // failing that the effective user id in decimal. Never empty.
    static std::string current();
};

} // namespace VtRecorderIPC::platform
