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
    virtual int launchProcess(std::string const& directory, std::string const& executableName,
                              std::vector<std::string> const& arguments) = 0;

protected:
    Launcher() = default;
    Launcher(Launcher const&) = delete;
    Launcher& operator=(Launcher const&) = delete;
};

} // namespace VtRecorderIPC
