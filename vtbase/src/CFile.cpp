/*
 * Wraps one POSIX file descriptor, opened by path and then used by Read, Write, Seek and the
 * position and length queries. Read, Write and Seek share the kernel's file offset, so each
 * transfer starts where the last one ended. A negative m_fd means closed, and every call on a
 * closed object returns a fixed value without touching the system.
 */
#include "vtbase/CFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace VtBase {

namespace {

constexpr int32_t ioErr = -36;
constexpr int32_t dskFulErr = -34;
constexpr int32_t fnOpnErr = -38;

} // namespace

CFile::~CFile() {
    Close();
}

bool CFile::Open(CString const& path, unsigned flags) {
    Close();
    std::string native = path.utf8();
    std::filesystem::path parent = std::filesystem::path(native).parent_path();
    struct stat st;
    // A bare name such as "out.txt" has an empty parent, so "." is checked instead.
    if (::stat(parent.empty() ? "." : parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Read and write wins when both flag bits are set; with neither, it is tried first and
    // read-only is the fallback below.
    int access = (flags & modeReadWrite) ? O_RDWR : (flags & modeWrite) ? O_WRONLY : O_RDWR;
    int fd = ::open(native.c_str(), access | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && !(flags & (modeReadWrite | modeWrite)))
        fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    m_fd = fd;
    m_path = native;
    return true;
}

uint32_t CFile::Read(void* buffer, uint32_t count) {
    if (m_fd < 0)
        return 0;
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
        // A signal may interrupt the call before any byte moves, so it is repeated; end of file or
        // another error ends the loop with a short count.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += uint32_t(n);
    }
    return done;
}

int32_t CFile::Write(void const* buffer, uint32_t count) {
    if (m_fd < 0)
        return fnOpnErr;
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(m_fd, static_cast<char const*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes written before the failure stay in the file, and their number is not reported.
        if (n < 0)
            return (errno == ENOSPC || errno == EFBIG) ? dskFulErr : ioErr;
        done += uint32_t(n);
    }
    return 0;
}

int64_t CFile::Seek(int64_t offset, int origin) {
    if (m_fd < 0)
        return 0;
    int whence = origin == begin ? SEEK_SET : origin == current ? SEEK_CUR : SEEK_END;
    off_t at = ::lseek(m_fd, off_t(offset), whence);
    return at < 0 ? 0 : int64_t(at);
}

int64_t CFile::GetPosition() const {
    return m_fd < 0 ? 0 : int64_t(::lseek(m_fd, 0, SEEK_CUR));
}

int64_t CFile::GetLength() const {
    struct stat st;
    return (m_fd >= 0 && ::fstat(m_fd, &st) == 0) ? int64_t(st.st_size) : 0;
}

int32_t CFile::Close() {
    if (m_fd < 0)
        return 0;
    // The descriptor is forgotten even when close fails, so a second Close, or the one in the
    // destructor, returns 0 and cannot close a reused number.
    int status = ::close(m_fd);
    m_fd = -1;
    return status == 0 ? 0 : ioErr;
}

} // namespace VtBase
