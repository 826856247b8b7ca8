// The responder of a program that reports its own crashes: it knows the program's name, icon, crash-log
// key, redirect ID and version, and the crash reporter to start. Every setter prepares the bytes and
// paths the signal handler will need, so that a crash only writes and renames files and starts the
// reporter. Set it up on one thread before the crash catching goes on; the crash operations then run
// inside the signal handler.
#pragma once

#include "crashreport/CrashLogFile.h"
#include "crashreport/CrashResponder.h"

#include <optional>
#include <string>
#include <vector>

namespace VtCrashReport {

class DefaultCrashResponder : public CrashResponder {
public:
    // iconPath: the icon file (a PNG) read now; when it cannot be read the hand-off goes without
    // "appIcon".
    DefaultCrashResponder(std::string appName, std::string iconPath, std::string appLookupKey,
                          std::string appIDForRedirects, std::string appVersion);

    void setAppIcon(std::string const& iconPath);
    std::string const& appName() const { return m_appName; }
    void setAppName(std::string name);
    std::string const& appLookupKey() const { return m_appLookupKey; }
    void setAppLookupKey(std::string key);
    std::string const& appIDForRedirects() const { return m_appIDForRedirects; }
    void setAppIDForRedirects(std::string id);
    std::string const& appVersion() const { return m_appVersion; }
    void setAppVersion(std::string version);

    // The reporter becomes "KryCrashReporter" inside the folder.
    void setCrashReporterEnclosingFolder(std::string const& folder);
    // The reporter program itself.
    void setCrashReporterPath(std::string path);
    // The reporter started when none was set: $VT_CRASH_REPORTER when that is set, else KryCrashReporter
    // beside the running program.
    static std::string defaultCrashReporterPath();
    std::string const& crashReporterPath() const { return m_reporterPath; }

    // Where the hand-off will be written, and its bytes.
    std::string const& handOffPath() const { return m_handOffPath; }
    std::string const& handOffBytes() const { return m_handOffBytes; }
    // The crash-log file a crash of this process writes: "<key>-<pid>-<seconds>.crash" in the folder.
    std::string crashLogFolder() const { return m_crashLog ? m_crashLog->folder() : std::string(); }

    void writeCrashLog(int signal) override;
    void launchCrashReporter() override;

private:
    void prepare();

    std::string m_appName;
    std::optional<std::string> m_appIcon;
    std::string m_appLookupKey;
    std::string m_appIDForRedirects;
    std::string m_appVersion;
    std::string m_reporterPath;

    // Prepared for the signal handler.
    std::string m_handOffBytes;
    std::string m_handOffPath;
    std::string m_handOffPartialPath;
    std::optional<CrashLogFile> m_crashLog;
    std::vector<char*> m_reporterArguments;
};

} // namespace VtCrashReport
