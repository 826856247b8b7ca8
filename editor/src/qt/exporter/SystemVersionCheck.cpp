/*
 * Finds the system's version, from an injected query or from the kernel, and restarts the running
 * program through a detached shell. Both version paths fall back to the default Version when they
 * fail, so callers get a usable value and only the log tells of the failure.
 */
#include "editor/qt/exporter/SystemVersionCheck.h"

#include "vtlog/Log.h"

#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <sys/utsname.h>
#include <unistd.h>

namespace VtEditor {

SystemVersionCheck::Version SystemVersionCheck::versionFromQueries(Query const& query) {
    std::optional<long> const packed = query("sysv");
    if (!packed) {
        VtLog::error("Unable to obtain system version: ", -5550);
        return {};
    }
    long const v = *packed;
    // Each hexadecimal digit is a decimal one: 0x1039 gives 1 x 10 + 0, 3 and 9, that is 10.3.9.
    if (v <= 0x103F)
        return Version{static_cast<int>((v >> 12) * 10 + ((v >> 8) & 0xF)), static_cast<int>((v >> 4) & 0xF),
                       static_cast<int>(v & 0xF)};
    std::optional<long> const major = query("sys1");
    std::optional<long> const minor = query("sys2");
    std::optional<long> const bugFix = query("sys3");
    if (!major || !minor || !bugFix) {
        VtLog::error("Unable to obtain system version: ", -5550);
        return {};
    }
    return Version{static_cast<int>(*major), static_cast<int>(*minor), static_cast<int>(*bugFix)};
}

void SystemVersionCheck::getSystemVersionMajor(int* major, int* minor, int* bugFix) {
    Version version;
    utsname name{};
    int parts[3] = {0, 0, 0};
    // One number is enough: "6.8.0-45-generic" gives 6.8.0, and parts that are absent stay 0.
    if (::uname(&name) == 0 && std::sscanf(name.release, "%d.%d.%d", &parts[0], &parts[1], &parts[2]) >= 1)
        version = Version{parts[0], parts[1], parts[2]};
    else
        VtLog::error("Unable to obtain system version: ", -5550);
    // Callers may pass null for a part they do not need.
    if (major)
        *major = version.major;
    if (minor)
        *minor = version.minor;
    if (bugFix)
        *bugFix = version.bugFix;
}

std::string SystemVersionCheck::versionAsString(Version const& version) {
    char text[48];
    std::snprintf(text, sizeof text, "%d.%d.%d", version.major, version.minor, version.bugFix);
    return text;
}

std::string SystemVersionCheck::systemVersionAsString() {
    Version version;
    getSystemVersionMajor(&version.major, &version.minor, &version.bugFix);
    return versionAsString(version);
}

// The shell does the killing because the exec must still run once this process is gone.
char const* ApplicationUtility::restartScript() {
    return "kill -KILL \"$1\"; exec \"$2\"";
}

bool ApplicationUtility::restartCurrentApplication() {
    std::error_code error;
    // The link names the running executable whatever the working directory or argv[0].
    std::filesystem::path const program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return false;
    // "sh -c script name pid program": the script sees them as $1 and $2.
    return QProcess::startDetached("/bin/sh",
                                   QStringList{"-c", restartScript(), "restart", QString::number(::getpid()),
                                               QString::fromStdString(program.string())});
}

} // namespace VtEditor
