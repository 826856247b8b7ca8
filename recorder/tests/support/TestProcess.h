// A helper program a test starts and owns: spawned with extra environment, ended with SIGTERM (then
// SIGKILL) and reaped when the object goes. One thread at a time.
#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace KryCaptureTest {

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
