// What every fuzz target shares. The outside libraries' own messages (FFmpeg's, mpg123's) follow VT_LOG
// as ours do, and without VT_LOG all of them stay unwritten: the warnings about each refused input
// would cost more than the input itself, and would bury a finding's report. A run's scratch files lie
// in a folder of its own under the temporary folder, which goes with the process.
#pragma once

#include <filesystem>
#include <string>

namespace VtFuzz {

// Sets the outside libraries' message thresholds from ours, and ours to off when VT_LOG is not set.
// Every target runs it before its first input (LLVMFuzzerInitialize); a target that is given VT_LOG
// by hand hears the libraries at that level.
void followLogThreshold();

// The run's scratch folder, "vt-fuzz-<target>-XXXXXX" under $TMPDIR (else /tmp): made on the first
// call, removed with all it holds when the process ends by returning or exit() (libFuzzer's end of a
// run). Only a crash, which ends the process at once, leaves it behind.
std::filesystem::path const& scratchFolder();

// A path in the scratch folder.
std::string scratchFile(std::string const& name);

} // namespace VtFuzz
