// Runs a program of this folder's tests through the shell and collects what it prints: the exit status
// (128 + the signal for a signal) and its standard output (with whatever the command line redirects
// into it). Test thread only.
#pragma once

#include <string>
#include <vector>

namespace VtExporterTest {

struct ProgramResult {
    int status = -1;
    std::string output;
};

// The text as one word of a shell command line.
std::string shellQuote(std::string const& text);

// Runs the command line and waits for its end.
ProgramResult runShellCommand(std::string const& command);

// `program` with each argument quoted, and `tail` (redirections) after them.
std::string commandLine(std::string const& program, std::vector<std::string> const& arguments,
                        std::string const& tail);

} // namespace VtExporterTest
