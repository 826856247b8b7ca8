/*
 * Writes a crash log from inside a signal handler, which is why the work is split in two. The
 * constructor runs beforehand and does whatever may allocate: it makes the folder, builds the
 * header text and calls backtrace once. At the crash, write puts the path together in stack
 * buffers and sends the text out through writeAllSignalSafe. An empty m_folder is the sign between
 * them that no log can be written.
 */
#include "crashreport/CrashLogFile.h"

#include "crashreport/CrashListener.h"
#include "vtlog/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace VtCrashReport {

namespace {

// Async-signal-safe pieces of the handler's work: no allocation, no locks, only system calls.
void writeText(int fd, char const* text) {
    writeAllSignalSafe(fd, text, std::strlen(text));
}

// Writes the number's decimal digits into buffer (at least 21 bytes), answers the text.
char const* decimal(unsigned long long value, char* buffer, size_t size) {
    // Digits come out lowest first, so the text is built from the back: 305 in 24 bytes puts the
    // terminator at index 23, then 5, 0 and 3 at 22, 21 and 20, and the answer points to index 20.
    char* end = buffer + size - 1;
    *end = '\0';
    // The body runs once even for zero, which gives "0" and not an empty text.
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && end > buffer);
    return end;
}

// Appends text to the fixed buffer, keeping it terminated; false when it does not fit.
bool append(char* buffer, size_t size, size_t& used, char const* text) {
    size_t const length = std::strlen(text);
    // The extra byte is the terminator: with 4090 of 4096 used, 5 more characters fit and 6 do
    // not.
    if (used + length + 1 > size)
        return false;
    std::memcpy(buffer + used, text, length + 1);
    used += length;
    return true;
}

char const* signalName(int signal) {
    switch (signal) {
    case SIGILL:
        return "SIGILL";
    case SIGTRAP:
        return "SIGTRAP";
    case SIGFPE:
        return "SIGFPE";
    case SIGBUS:
        return "SIGBUS";
    case SIGSEGV:
        return "SIGSEGV";
    case SIGSYS:
        return "SIGSYS";
    case SIGXCPU:
        return "SIGXCPU";
    case SIGXFSZ:
        return "SIGXFSZ";
    default:
        return "signal";
    }
}

} // namespace

void writeAllSignalSafe(int fd, char const* bytes, size_t length) {
    while (length > 0) {
        ssize_t const written = ::write(fd, bytes, length);
        if (written <= 0) {
            // A call interrupted by a signal is tried again; any other failure ends the writing,
            // so the handler cannot loop here forever.
            if (written < 0 && errno == EINTR)
                continue;
            return;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

CrashLogFile::CrashLogFile(std::string lookupKey, std::string const& processName, std::string const& version,
                           std::string folder)
    : m_folder(folder.empty() ? CrashListener::crashLogFolder() : std::move(folder)),
      m_lookupKey(std::move(lookupKey)),
      m_header("Process: " + processName + "\nVersion: " + version + "\n") {
    // With an error code the call reports a failed creation without throwing, and the program goes
    // on without crash logs.
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        VtLog::warn("Cannot make the crash-log folder ", m_folder, ": ", error.message());
        m_folder.clear();
    }
    // The first backtrace loads the unwinder; after this one the handler's call allocates nothing.
    void* frames[4];
    ::backtrace(frames, 4);
}

void CrashLogFile::write(int signal) const {
    if (m_folder.empty())
        return;
    char path[4096];
    // Shared by all the numbers, so each text must be copied or written out before the next
    // decimal call.
    char number[24];
    size_t used = 0;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Key "Foo", process 412 and second 1700000000 give "Foo-412-1700000000.crash" in the folder.
    // CrashListener::findCrashFile depends on the key and the ending, so keep both.
    bool const fits =
        append(path, sizeof path, used, m_folder.c_str()) && append(path, sizeof path, used, "/") &&
        append(path, sizeof path, used, m_lookupKey.c_str()) && append(path, sizeof path, used, "-") &&
        append(path, sizeof path, used,
               decimal(static_cast<unsigned long long>(::getpid()), number, sizeof number)) &&
        append(path, sizeof path, used, "-") &&
        append(path, sizeof path, used,
               decimal(static_cast<unsigned long long>(now.tv_sec), number, sizeof number)) &&
        append(path, sizeof path, used, ".crash");
    if (!fits)
        return;
    // Refuses a symbolic link in the file's place, and a newly made log is readable by its owner
    // only.
    int const fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeText(fd, m_header.c_str());
    writeText(fd, "PID: ");
    writeText(fd, decimal(static_cast<unsigned long long>(::getpid()), number, sizeof number));
    writeText(fd, "\nSignal: ");
    writeText(fd, signalName(signal));
    writeText(fd, " (");
    writeText(fd, decimal(static_cast<unsigned long long>(signal), number, sizeof number));
    writeText(fd, ")\nTime: ");
    writeText(fd, decimal(static_cast<unsigned long long>(now.tv_sec), number, sizeof number));
    writeText(fd, "\n\nBacktrace of the crashed thread:\n");
    void* frames[64];
    // Keeps at most 64 frames. Their symbols go straight to the descriptor, as backtrace_symbols
    // would allocate its result.
    int const count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

} // namespace VtCrashReport
