// A helper program a test starts and owns: spawned with extra environment, ended with SIGTERM (then
// SIGKILL) and reaped when the object goes. One thread at a time.
#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace KryCaptureTest {

// The real-time priority of the private servers: above every normal process, below the recorder's
// capture threads (15), which wait on them.
constexpr int kServerPriority = 10;

class TestProcess {
public:
    TestProcess() = default;
    ~TestProcess() { stop(); }
    TestProcess(TestProcess const&) = delete;
    TestProcess& operator=(TestProcess const&) = delete;

    // The program is looked up on PATH; its standard output and error go to /dev/null unless
    // keepOutputFd names a descriptor the child inherits. False when it could not be started.
    bool start(std::vector<std::string> const& argv,
               std::vector<std::pair<std::string, std::string>> const& env = {}, int keepOutputFd = -1);
    bool running();
    void stop();
    pid_t pid() const { return m_pid; }
    // Raises every thread the program has now to the round-robin real-time policy at `priority`
    // (clamped to what the policy allows), or where the system refuses that, to the lowest nice value
    // it grants. For the private display and sound servers: on a desktop they answer the recorder
    // promptly, while a test program's server at normal priority waits behind every busy process of
    // a parallel test run. False when no thread could be raised.
    bool raisePriority(int priority);

private:
    pid_t m_pid = -1;
};

// Runs a program to its end and answers its exit status (-1 when it could not run); its standard
// output is captured into output when given.
int runProgram(std::vector<std::string> const& argv,
               std::vector<std::pair<std::string, std::string>> const& env, std::string* output = nullptr);

// Whether a program of that name is on PATH.
bool programExists(std::string const& name);

} // namespace KryCaptureTest
