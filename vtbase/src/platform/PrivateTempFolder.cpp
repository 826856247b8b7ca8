/*
 * Picks a base folder from the environment, makes one folder below it and checks its type and
 * owner before a caller gets the path. makeRunFolder builds on userFolder and temporaryFolder
 * falls back to it, so its exceptions pass through both. No state is kept: the environment is read
 * and the folder checked again at each call.
 */
#include "vtbase/platform/PrivateTempFolder.h"

#include "vtbase/KryException.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace VtBase::platform {

namespace {

void ensurePrivateFolder(std::string const& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw KryException("Can't make the folder " + path + ": " + std::strerror(errno));
    struct stat st;
    // lstat does not follow a link in the last part of the path, so a link under this name fails
    // the S_ISDIR test.
    if (::lstat(path.c_str(), &st) != 0)
        throw KryException("Can't use the folder " + path + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw KryException("The folder " + path + " is not a folder of this user");
    // Looser bits are tightened, not refused: 0755 & 077 is 055, so chmod sets 0700, and only a
    // failed chmod throws.
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        throw KryException("The folder " + path + " is open to other users");
}

} // namespace

std::string PrivateTempFolder::userFolder() {
    if (char const* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        std::string folder = std::string(runtime) + "/veltrano";
        ensurePrivateFolder(folder);
        return folder;
    }
    char const* tmp = std::getenv("TMPDIR");
    std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    // The user id keeps users apart in a shared /tmp. mkdir makes one level only, so the base must
    // exist.
    std::string folder = base + "/veltrano-" + std::to_string(::geteuid());
    ensurePrivateFolder(folder);
    return folder;
}

std::string PrivateTempFolder::temporaryFolder() {
    char const* const tmp = std::getenv("TMPDIR");
    struct stat st;
    if (tmp && tmp[0] == '/' && ::lstat(tmp, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0) {
        std::string folder = tmp;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    return userFolder();
}

std::string PrivateTempFolder::makeRunFolder(std::string const& nameTemplate) {
    return makeFolder(userFolder(), nameTemplate);
}

std::string PrivateTempFolder::makeFolder(std::string const& parent, std::string const& nameTemplate) {
    std::string path = parent + "/" + nameTemplate;
    // mkdtemp writes the chosen name over the X's in place, so path is the real name afterwards.
    if (!::mkdtemp(path.data()))
        throw KryException("Can't make a folder in " + parent + ": " + std::strerror(errno));
    return path;
}

std::string PrivateTempFolder::makeFile(std::string const& folder, std::string const& nameTemplate) {
    std::string path = folder + "/" + nameTemplate;
    int fd = ::mkstemp(path.data());
    if (fd < 0)
        throw KryException("Can't make a file in " + folder + ": " + std::strerror(errno));
    ::close(fd);
    return path;
}

} // namespace VtBase::platform
