/*
 * Starts a program as a child process, collects its standard output line by line on a reader
 * thread and sends its standard error to a file. The reader and the waiting test share m_lines and
 * m_closed under m_mutex, with m_changed signalling news. waitForExit reaps the child and sets
 * m_pid to -1, so later calls leave the process alone. The free functions at the end read the
 * state of a process from /proc.
 */
#include "ProcessRecorderRun.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace VtRecorderTest {

RecorderRun::RecorderRun(std::string const& program, std::vector<std::string> const& arguments,
                         std::vector<std::pair<std::string, std::string>> const& env,
                         std::string const& stderrPath, bool viaShell)
    : m_stderrPath(stderrPath) {
    std::vector<std::string> argv;
    // Through the shell, m_pid is the shell's, and so is the status that waitForExit returns;
    // firstChild can find the process below it.
    if (viaShell) {
        // The recorder runs as the shell's child: "$@" is the recorder's command line.
        argv = {"/bin/sh", "-c", "\"$@\" & wait", "sh", program};
    } else {
        argv = {program};
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string const line(*entry);
        // The "=" is part of the comparison: an entry for HOME replaces "HOME=/root" but keeps
        // "HOMEPAGE=x". Dropping the old line avoids two entries for one name.
        bool const replaced = std::any_of(
            env.begin(), env.end(), [&](auto const& item) { return line.rfind(item.first + "=", 0) == 0; });
        if (!replaced)
            environment.push_back(line);
    }
    for (auto const& [name, value] : env)
        environment.push_back(name + "=" + value);
    // These pointers refer into the strings above, so those vectors must not change until execve.
    // Building everything before fork leaves the child only dup2, execve and _exit, which are
    // allowed after forking a process with threads.
    std::vector<char*> envp;
    for (std::string& line : environment)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (std::string const& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of started programs; the copies dup2
    // makes at 1 and 2 lose the flag and stay open.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    int const errFd = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], 1);
        if (errFd >= 0)
            ::dup2(errFd, 2);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (errFd >= 0)
        ::close(errFd);
    // The thread owns the read end and closes it. The parent's write end is already closed,
    // otherwise read would never report the end of the output.
    m_reader = std::thread([this, fd = out[0]] { readOutput(fd); });
}

RecorderRun::~RecorderRun() {
    // A recorder the test left running is killed.
    if (m_pid > 0)
        waitForExit(std::chrono::milliseconds(0));
    // Still needed after a kill, as waitForExit returns from that path without joining, and
    // destroying a joinable thread ends the program.
    if (m_reader.joinable())
        m_reader.join();
}

void RecorderRun::readOutput(int fd) {
    std::string pending;
    char chunk[4096];
    for (;;) {
        ssize_t const n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            break;
        // A read may stop anywhere in a line: "pau" and then "se\nunp" give the line "pause" and
        // keep "unp" for the next round.
        pending.append(chunk, static_cast<std::size_t>(n));
        std::size_t end = 0;
        std::lock_guard<std::mutex> const lock(m_mutex);
        while ((end = pending.find('\n')) != std::string::npos) {
            m_lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
        m_changed.notify_all();
    }
    ::close(fd);
    std::lock_guard<std::mutex> const lock(m_mutex);
    // Output that ends without a newline still counts as a last line.
    if (!pending.empty())
        m_lines.push_back(pending);
    m_closed = true;
    m_changed.notify_all();
}

// Matches whole lines, including those printed before the call. The end of the output also wakes
// the wait, so a line that can no longer come fails early; the second search tells the two cases
// apart.
bool RecorderRun::waitForLine(std::string const& line, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        return m_closed || std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }) && std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

std::vector<std::string> RecorderRun::lines() {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return m_lines;
}

std::vector<std::string> RecorderRun::statusLines() {
    std::vector<std::string> result;
    for (std::string const& line : lines()) {
        if (!line.empty() && line[0] == '%')
            result.push_back(line);
    }
    return result;
}

// Returns the exit code, or 128 plus the signal number: 143 for SIGTERM, which is 15. -1 means
// there was no child to wait for or it was killed at the deadline. A timeout of zero still polls
// once, so a child that has already ended is reaped normally.
int RecorderRun::waitForExit(std::chrono::milliseconds timeout) {
    if (m_pid <= 0)
        return -1;
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        pid_t const done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_pid = -1;
    // After the join, lines() holds the complete output.
    if (m_reader.joinable())
        m_reader.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string RecorderRun::standardError() const {
    std::ifstream in(m_stderrPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool processAlive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself contain ")", so the last one counts:
    // in "42 (a) b) S 1" the state is the S two places after it. A process that is gone yields no
    // text and counts as not alive, as does a zombie.
    std::size_t const close = content.rfind(')');
    if (close == std::string::npos || close + 2 >= content.size())
        return false;
    char const state = content[close + 2];
    return state != 'Z' && state != 'X';
}

// Gives the first child listed for the main thread, or -1 when there is none.
pid_t firstChild(pid_t pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = -1;
    if (!(children >> child))
        return -1;
    return child;
}

bool catchesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            // The mask is hexadecimal and signal n is bit n-1: SIGTERM, 15, is bit 14, so a mask
            // of 4000 means it is caught.
            unsigned long long const mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1)) & 1ULL;
        }
    }
    return false;
}

} // namespace VtRecorderTest
