#include "recorderipc/ForkLauncher.h"

#include <cerrno>
#include <unistd.h>

namespace VtRecorderIPC {

namespace {

// Exit status of a child whose exec failed, as shells use for "cannot run".
constexpr int kExecFailedStatus = 127;

void writeAll(int fd, char const* text, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// Formats "errno: <n>\n" without the allocating stdio calls, which are not
// safe in a child forked from a threaded process.
void writeErrno(int error) {
    char digits[16];
    int count = 0;
    unsigned value = error < 0 ? static_cast<unsigned>(-error) : static_cast<unsigned>(error);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 15);
    char line[32] = "errno: ";
    size_t length = 7;
    if (error < 0) {
        line[length++] = '-';
    }
    while (count > 0) {
        line[length++] = digits[--count];
    }
    line[length++] = '\n';
    writeAll(STDERR_FILENO, line, length);
}

} // namespace

int ForkLauncher::launchProcess(std::string const& directory, std::string const& executableName,
                                std::vector<std::string> const& arguments) {
    // Everything the child needs is built before the fork: after it, only
    // async-signal-safe calls are allowed in the child.
    const std::string path = directory + "/" + executableName;
    std::vector<std::string> argumentCopies(arguments);
    std::vector<char*> argv;
    argv.reserve(argumentCopies.size() + 1);
    for (std::string& argument : argumentCopies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        return 0;
    }
    if (pid > 0) {
        return pid;
    }

    ::execv(path.c_str(), argv.data());
    int const error = errno;
    static char const failed[] = "execv() failed\n";
    writeAll(STDERR_FILENO, failed, sizeof failed - 1);
    writeErrno(error);
    // Never return into the caller's code: it would then run twice.
    ::_exit(kExecFailedStatus);
}

} // namespace VtRecorderIPC
