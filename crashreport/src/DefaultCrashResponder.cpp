/*
 * Splits crash handling into a part that may allocate and a part that may not. The constructor and
 * the setters store a value and call prepare(), which derives the hand-off bytes, the paths, the
 * crash log and the reporter's argument list from the fields. In the signal handler,
 * writeCrashLog() and launchCrashReporter() only read those results. A setter running while a
 * crash arrives could expose half-rebuilt buffers, so all setting has to be over before catching
 * starts.
 */
#include "crashreport/DefaultCrashResponder.h"

#include "crashreport/CrashHandOff.h"
#include "crashreport/CrashListener.h"
#include "vtlog/Log.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace VtCrashReport {

namespace fs = std::filesystem;

namespace {

// The file's bytes, or none when it cannot be read (an empty file gives empty bytes).
std::optional<std::string> readFile(std::string const& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

DefaultCrashResponder::DefaultCrashResponder(std::string appName, std::string iconPath,
                                             std::string appLookupKey, std::string appIDForRedirects,
                                             std::string appVersion)
    : m_appName(std::move(appName)), m_appIcon(readFile(iconPath)), m_appLookupKey(std::move(appLookupKey)),
      m_appIDForRedirects(std::move(appIDForRedirects)), m_appVersion(std::move(appVersion)),
      m_reporterPath(defaultCrashReporterPath()) {
    if (!m_appIcon)
        VtLog::warn("The crash hand-off goes without an icon: cannot read ", iconPath);
    prepare();
}

// An unreadable file drops the earlier icon too, and the next hand-off goes without one.
void DefaultCrashResponder::setAppIcon(std::string const& iconPath) {
    m_appIcon = readFile(iconPath);
    prepare();
}

void DefaultCrashResponder::setAppName(std::string name) {
    m_appName = std::move(name);
    prepare();
}

void DefaultCrashResponder::setAppLookupKey(std::string key) {
    m_appLookupKey = std::move(key);
    prepare();
}

void DefaultCrashResponder::setAppIDForRedirects(std::string id) {
    m_appIDForRedirects = std::move(id);
    prepare();
}

void DefaultCrashResponder::setAppVersion(std::string version) {
    m_appVersion = std::move(version);
    prepare();
}

void DefaultCrashResponder::setCrashReporterEnclosingFolder(std::string const& folder) {
    setCrashReporterPath((fs::path(folder) / "KryCrashReporter").string());
}

void DefaultCrashResponder::setCrashReporterPath(std::string path) {
    m_reporterPath = std::move(path);
    prepare();
}

std::string DefaultCrashResponder::defaultCrashReporterPath() {
    // A variable set to the empty string counts as unset.
    if (char const* chosen = std::getenv("VT_CRASH_REPORTER"); chosen && *chosen)
        return chosen;
    std::error_code error;
    fs::path const program = fs::read_symlink("/proc/self/exe", error);
    // An empty result means no reporter: launchCrashReporter() then still writes the hand-off but
    // starts nothing.
    return error ? std::string() : (program.parent_path() / "KryCrashReporter").string();
}

// Allocates, reads the file system and may log, so it must not be called from the signal handler.
void DefaultCrashResponder::prepare() {
    CrashHandOff const handOff{m_appName, m_appIcon, m_appLookupKey, m_appIDForRedirects, m_appVersion};
    m_handOffBytes = handOff.toXml();
    try {
        m_handOffPath = VtCrashReport::handOffPath();
    } catch (std::exception const& error) {
        VtLog::error("Crashes cannot be handed to the reporter: ", error.what());
        // The empty path is the sign on which launchCrashReporter() gives up. The crash log is
        // still prepared below and does not depend on it.
        m_handOffPath.clear();
    }
    m_handOffPartialPath = m_handOffPath.empty() ? std::string() : m_handOffPath + ".partial";
    m_crashLog.emplace(m_appLookupKey, m_appName, m_appVersion);
    // The list points into m_reporterPath and m_handOffPath. Assigning either string can move its
    // text, so the list is rebuilt last, once both are final; execve() needs the closing null.
    m_reporterArguments.clear();
    m_reporterArguments.push_back(m_reporterPath.data());
    m_reporterArguments.push_back(m_handOffPath.data());
    m_reporterArguments.push_back(nullptr);
}

void DefaultCrashResponder::writeCrashLog(int signal) {
    if (m_crashLog)
        m_crashLog->write(signal);
}

void DefaultCrashResponder::launchCrashReporter() {
    if (m_handOffPath.empty())
        return;
    // Written beside its final name and renamed, so that the reporter never reads half a hand-off.
    int const fd =
        ::open(m_handOffPartialPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeAllSignalSafe(fd, m_handOffBytes.data(), m_handOffBytes.size());
    ::close(fd);
    // Both names lie in the same folder, so the rename replaces an earlier hand-off in one step.
    if (::rename(m_handOffPartialPath.c_str(), m_handOffPath.c_str()) != 0)
        return;
    if (m_reporterPath.empty())
        return;
    // Unlike fork(), _Fork() runs no pthread_atfork handlers, which could wait on a lock the
    // crashed thread holds.
    pid_t const child = ::_Fork();
    // Covers the crashing process, which gets the child's id, and a failed fork, which gives -1;
    // only the child goes on.
    if (child != 0)
        return;
    // The reporter starts with no signal blocked and the default action for aborts, whatever the
    // crashing process had set.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // execve() resets caught signals to the default but leaves ignored ones ignored, so an ignored
    // abort would otherwise carry over into the reporter.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGABRT, &fallback, nullptr);
    ::setsid();
    ::execve(m_reporterArguments[0], m_reporterArguments.data(), environ);
    ::_exit(127);
}

} // namespace VtCrashReport
