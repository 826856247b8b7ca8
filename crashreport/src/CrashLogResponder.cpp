/*
 * Looks up the running program's file name once, at construction, to key the prepared log, so that
 * a crash only has to forward its signal.
 */
#include "crashreport/CrashLogResponder.h"

#include <filesystem>

namespace VtCrashReport {

CrashLogResponder::CrashLogResponder(std::string const& processName, std::string const& version)
    : m_log(programFileName(), processName, version) {}

void CrashLogResponder::writeCrashLog(int signal) {
    m_log.write(signal);
}

std::string CrashLogResponder::programFileName() {
    std::error_code error;
    std::filesystem::path const program = std::filesystem::read_symlink("/proc/self/exe", error);
    // A link to "/opt/app/rec" gives the key "rec"; a failed lookup gives "unknown" instead of
    // throwing.
    return error ? std::string("unknown") : program.filename().string();
}

} // namespace VtCrashReport
