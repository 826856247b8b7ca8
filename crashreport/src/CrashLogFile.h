// The crash log a crash of this process leaves in the crash-log folder: "<key>-<pid>-<seconds>.crash",
// holding the process's name and version, the signal and the crashed thread's backtrace. Prepared on
// one thread before crash catching goes on; write() then runs inside the signal handler and uses only
// async-signal-safe calls on what was prepared.
#pragma once

#include <cstddef>
#include <string>

namespace VtCrashReport {

class CrashLogFile {
public:
    // folder empty: the crash-log folder of the support folder (CrashListener::crashLogFolder()),
    // made now when missing.
    CrashLogFile(std::string lookupKey, std::string const& processName, std::string const& version,
                 std::string folder = {});

    std::string const& folder() const { return m_folder; }
    std::string const& lookupKey() const { return m_lookupKey; }

    // Writes the log of the signal; nothing when the folder could not be made or the name is too long.
    void write(int signal) const;

private:
    std::string m_folder;
    std::string m_lookupKey;
    std::string m_header;
};

// Writes all the bytes to the descriptor, going on after interruptions; async-signal-safe.
void writeAllSignalSafe(int fd, char const* bytes, std::size_t length);

} // namespace VtCrashReport
