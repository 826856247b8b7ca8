// What every fuzz target shares. The outside libraries' own messages (FFmpeg's, mpg123's) follow VT_LOG
// as ours do, and without VT_LOG all of them stay unwritten: the warnings about each refused input
// would cost more than the input itself, and would bury a finding's report. A run's scratch files lie
// in a folder of its own under the temporary folder, which goes with the process however it ends. A
// reader's refusal is told from a finding by the exception's type: each target catches only its
// readers' own exceptions, and anything else reaches libFuzzer as a crash.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace VtFuzz {

// Sets the outside libraries' message thresholds from ours, and ours to off when VT_LOG is not set.
// Every target runs it before its first input (LLVMFuzzerInitialize); a target that is given VT_LOG
// by hand hears the libraries at that level.
void followLogThreshold();

// The run's scratch folder, "vt-fuzz-<target>-XXXXXX" under $TMPDIR (else /tmp): made on the first
// call and removed with all it holds when the process ends: at once when it ends by exit() (libFuzzer's
// end of a run), just after when a crash, a timeout or an interruption ends it.
std::filesystem::path const& scratchFolder();

// A path in the scratch folder.
std::string scratchFile(std::string const& name);

// In a handler of std::runtime_error: throws the exception on unless it is a std::runtime_error
// itself. The readers that refuse with one throw that type, while the standard library's own kinds of
// it (a file system's refusal, a failed system call, a range or overflow error) come from no refusal
// of a reader and are findings. Such a finding's report shows its type and message; the call stack
// ends here, not where it was thrown.
inline void rethrowUnlessPlain(std::runtime_error const& error) {
    if (typeid(error) != typeid(std::runtime_error))
        throw;
}

} // namespace VtFuzz
