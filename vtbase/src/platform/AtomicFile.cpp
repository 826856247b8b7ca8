#include "vtbase/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace VtBase::platform {

bool writeFileAtomically(std::filesystem::path const& path, std::string_view bytes, FileAccess access) {
    std::string temporary = path.string() + ".XXXXXX";
    int const fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    if (access == FileAccess::Shared) {
        mode_t const mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    bool ok = true;
    int error = 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        ssize_t const n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
        else
            error = n < 0 ? errno : EIO;
    }
    if (::fsync(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = error;
    }
    return ok;
}

} // namespace VtBase::platform
