/*
 * Tries three sources in turn and returns the first usable name.
 */
#include "recorderipc/platform/LoginName.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace VtRecorderIPC::platform {

std::string LoginName::current() {
    char login[256] = {};
    if (::getlogin_r(login, sizeof login) == 0 && login[0] != '\0') {
        return login;
    }

    const uid_t uid = ::geteuid();
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufferSize <= 0) {
        // sysconf() gives -1 when the system states no limit, so a size is chosen here.
        bufferSize = 16384;
    }
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry also returns 0, with found left null. The name points into buffer, so it is
    // copied out on return.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && found->pw_name[0] != '\0') {
        return found->pw_name;
    }
    return std::to_string(uid);
}

} // namespace VtRecorderIPC::platform
