// The load of a build, for the benches that record while the machine is busy: one loop of compiles
// for each core of the calling program's affinity, started and stopped by the bench's main thread.
// Run the bench under taskset to choose the cores it loads.
#pragma once

#include "support/TestProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace VtBench {

// The system's C++ compiler on a source that includes much of the standard library and instantiates
// some of it, at -O1, over and over, in `folder`: each compile a short process that reads headers
// through the file cache and writes an object file, as a build does. Answers the loops' process
// groups; empty when no compiler is found.
inline std::vector<pid_t> startCompileLoad(std::filesystem::path const& folder) {
    std::string compiler;
    for (char const* name : {"c++", "clang++", "g++"})
        if (KryCaptureTest::programExists(name)) {
            compiler = name;
            break;
        }
    if (compiler.empty())
        return {};
    std::filesystem::path const source = folder / "load.cpp";
    std::ofstream(source)
        << "#include <algorithm>\n#include <map>\n#include <regex>\n#include <sstream>\n"
           "#include <string>\n#include <vector>\n"
           "std::string load(std::string const& text) {\n"
           "    std::map<std::string, std::vector<int>> words;\n"
           "    std::istringstream in(text);\n"
           "    for (std::string word; in >> word;) words[word].push_back(int(word.size()));\n"
           "    std::regex const pattern(\"[a-z]+([0-9]*)\");\n"
           "    std::ostringstream out;\n"
           "    for (auto const& [word, sizes] : words)\n"
           "        if (std::regex_match(word, pattern)) out << word << sizes.size();\n"
           "    return out.str();\n"
           "}\n";
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof cores, &cores);
    std::vector<pid_t> load;
    for (int i = 0; i < CPU_COUNT(&cores); ++i) {
        // Made before the fork: the child of a process with threads calls only fork, exec and wait.
        std::vector<std::string> arguments = {compiler,
                                              "-std=c++20",
                                              "-O1",
                                              "-c",
                                              source.string(),
                                              "-o",
                                              (folder / ("load" + std::to_string(i) + ".o")).string()};
        std::vector<char*> argvOf;
        for (std::string& argument : arguments)
            argvOf.push_back(argument.data());
        argvOf.push_back(nullptr);
        pid_t const pid = fork();
        if (pid == 0) {
            // A group of its own, so that the compile running when the load stops goes with the loop.
            setpgid(0, 0);
            for (;;) {
                pid_t const compile = fork();
                if (compile == 0) {
                    execvp(argvOf[0], argvOf.data());
                    _exit(127);
                }
                if (compile < 0 || waitpid(compile, nullptr, 0) < 0)
                    _exit(1);
            }
        }
        if (pid > 0) {
            setpgid(pid, pid);
            load.push_back(pid);
        }
    }
    return load;
}

// Ends the load's processes and reaps them: a compile loop with its group, any other load process
// (a bench's own busy loop) alone.
inline void stopLoad(std::vector<pid_t> const& load) {
    for (pid_t pid : load)
        if (kill(-pid, SIGKILL) != 0)
            kill(pid, SIGKILL);
    for (pid_t pid : load)
        waitpid(pid, nullptr, 0);
}

} // namespace VtBench
