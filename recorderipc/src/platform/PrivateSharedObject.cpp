/*
 * Opens the object read-only just to inspect its owner and mode, and returns silently if both are
 * acceptable.
 */
#include "recorderipc/platform/PrivateSharedObject.h"

#include <boost/interprocess/exceptions.hpp>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VtRecorderIPC::platform {

void PrivateSharedObject::requireOwnedByUser(std::string const& name) {
    // The same name mapping boost.interprocess uses for its POSIX objects.
    const std::string objectName = "/" + name;
    int const handle = ::shm_open(objectName.c_str(), O_RDONLY | O_NOFOLLOW, 0);
    if (handle < 0) {
        // A refused open counts as another user's object; other failures, such as a missing
        // object, return without an exception.
        if (errno == EACCES) {
            throw boost::interprocess::interprocess_exception(
                ("shared object " + name + " belongs to another user").c_str());
        }
        return;
    }
    struct stat status {};
    // Examines the opened handle, so the answer describes that very object even if the name is
    // reused meanwhile.
    int const statResult = ::fstat(handle, &status);
    ::close(handle);
    if (statResult != 0) {
        throw boost::interprocess::interprocess_exception(
            ("cannot check the owner of shared object " + name).c_str());
    }
    if (status.st_uid != ::geteuid()) {
        throw boost::interprocess::interprocess_exception(
            ("shared object " + name + " belongs to another user").c_str());
    }
    // Mode 0600 leaves no bits under this mask; 0640 leaves 0040 and is rejected.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw boost::interprocess::interprocess_exception(
            ("shared object " + name + " is open to other users").c_str());
    }
}

} // namespace VtRecorderIPC::platform
