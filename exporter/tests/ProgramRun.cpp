#include "ProgramRun.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace VtExporterTest {

std::string shellQuote(std::string const& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ProgramResult runShellCommand(std::string const& command) {
    ProgramResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    int const status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string commandLine(std::string const& program, std::vector<std::string> const& arguments,
                        std::string const& tail) {
    std::string command = shellQuote(program);
    for (std::string const& argument : arguments)
        command += " " + shellQuote(argument);
    return command + " " + tail;
}

} // namespace VtExporterTest
