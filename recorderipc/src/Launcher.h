// Starts a program as a child process from an argument list (no shell is
// involved). Launcher::instance() is the process-wide launcher, made on first
// use; make that first call before other threads use it.
#pragma once

#include <string>
#include <vector>

namespace VtRecorderIPC {

class Launcher {
public:
    static Launcher& instance();

    virtual ~Launcher() = default;

    // Runs `directory` + "/" + `executableName` with `arguments` exactly as its
    // argv (the caller puts the program's name first). Returns the child's
    // process id, or 0 when no process could be made.
    virtual int launchProcess(const std::string& directory, const std::string& executableName,
                              const std::vector<std::string>& arguments) = 0;

protected:
    Launcher() = default;
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
};

} // namespace VtRecorderIPC
