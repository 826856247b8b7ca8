// The editor's side of the recorder process tests: starts VtRecorder with an argument list, its
// standard output on a pipe read line by line, and ends it when the test is done. Test thread only
// (the reader thread only collects lines).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace VtRecorderTest {

class RecorderRun {
public:
    // Starts `program` with the arguments (argv[0] is added) and extra environment; its standard error
    // goes to `stderrPath`. With `viaShell` a shell starts the recorder and waits for it: the shell is
    // then the driving process whose end the recorder notices, and pid() is the shell's.
    RecorderRun(std::string const& program, std::vector<std::string> const& arguments,
                std::vector<std::pair<std::string, std::string>> const& env, std::string const& stderrPath,
                bool viaShell = false);
    ~RecorderRun();
    RecorderRun(RecorderRun const&) = delete;
    RecorderRun& operator=(RecorderRun const&) = delete;

    pid_t pid() const { return m_pid; }
    // Waits until the recorder printed this line.
    bool waitForLine(std::string const& line, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    std::vector<std::string> lines();
    // The status lines ("%...") in order.
    std::vector<std::string> statusLines();
    // The exit code, 128 + the signal for a signal, -1 when it did not end in time (it is then killed).
    int waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    std::string standardError() const;

private:
    void readOutput(int fd);

    pid_t m_pid = -1;
    std::string m_stderrPath;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
    bool m_closed = false;
};

// Whether a process of that id still runs (a zombie counts as ended).
bool processAlive(pid_t pid);
// The first child of a process, -1 without one.
pid_t firstChild(pid_t pid);
// Whether the process has a handler of its own for the signal.
bool catchesSignal(pid_t pid, int signal);

} // namespace VtRecorderTest
