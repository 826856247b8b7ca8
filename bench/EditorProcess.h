// The real program as the editor benchmarks run it: a child process under the benches' private X
// server, with settings, runtime and temporary folders of its own, started and stopped. Called from
// the bench's main thread.
#pragma once

#include "support/XvfbServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace VtBench {

// The editor's environment: its settings under `home` (no welcome window at start), its runtime
// folder `run` (made, the owner's alone) and its temporary files in `temporary`, on the benches' X
// server; the search path, the session bus, the language and the sound server of the bench passed
// on, and `extra` ("NAME=value") added.
inline std::vector<std::string> editorEnvironment(std::filesystem::path const& home,
                                                  std::filesystem::path const& run,
                                                  std::filesystem::path const& temporary,
                                                  std::vector<std::string> const& extra = {}) {
    namespace fs = std::filesystem;
    fs::create_directories(home / ".config" / "Veltrano");
    std::ofstream(home / ".config" / "Veltrano" / "Veltrano.conf") << "[General]\nOnStartupOpenIndex=1\n";
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all);
    std::vector<std::string> environment = {"DISPLAY=" + KryCaptureTest::XvfbServer::shared().display(),
                                            "QT_QPA_PLATFORM=xcb",
                                            "HOME=" + home.string(),
                                            "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                            "XDG_DATA_HOME=" + (home / ".local" / "share").string(),
                                            "XDG_RUNTIME_DIR=" + run.string(),
                                            "TMPDIR=" + temporary.string(),
                                            "VELTRANO_WEB_HOST="};
    for (char const* keep : {"PATH", "DBUS_SESSION_BUS_ADDRESS", "LANG", "PULSE_SERVER"})
        if (char const* value = std::getenv(keep))
            environment.push_back(std::string(keep) + "=" + value);
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

// A child running the arguments with exactly the environment, its output into the log file (with
// none, nowhere), on the given processors (with none, on this process's).
inline pid_t startProcess(std::vector<std::string> argv, std::vector<std::string> environment,
                          std::filesystem::path const& log = {}, cpu_set_t const* cores = nullptr) {
    std::vector<char*> args;
    for (auto& each : argv)
        args.push_back(each.data());
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& each : environment)
        envp.push_back(each.data());
    envp.push_back(nullptr);
    pid_t const pid = fork();
    if (pid == 0) {
        if (cores)
            sched_setaffinity(0, sizeof(*cores), cores);
        int const out = log.empty() ? ::open("/dev/null", O_WRONLY)
                                    : ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Asks the process to end and waits for it; after thirty seconds it is killed.
inline void stopProcess(pid_t pid) {
    kill(pid, SIGTERM);
    for (int waited = 0; waited < 300; ++waited) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace VtBench
