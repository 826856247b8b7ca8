// The crash hand-off: the small property list that a crashing program leaves for KryCrashReporter,
// saying which program crashed, with its icon, the key its crash log is found by, and the values of the
// privacy link. Written once at start-up into bytes (the signal handler only copies them to disk), read
// and deleted by the reporter. Value type; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace VtCrashReport {

struct CrashHandOff {
    std::string appName;
    // The icon file's bytes (a PNG); none leaves the key out. An icon file that is there but empty is
    // written as empty data, so that the hand-off still reads.
    std::optional<std::string> appIcon;
    std::string appLookupKey;
    std::string appIDForRedirects;
    std::string appVersion;

    // The XML property list of the values.
    std::string toXml() const;

    // The hand-off in the file, or nothing with `failure` set to the message that says what is missing:
    // no readable property list at all, or the first value missing (name, icon, key, ID, version).
    static std::optional<CrashHandOff> read(std::filesystem::path const& path, std::string* failure);
};

// The file's name, in the private temporary folder of the user (see handOffPath).
inline constexpr char kHandOffFileName[] = "kryCrashInfo.plist";

// Where a crashing program leaves the hand-off: inside the user's private 0700 temporary folder, which
// is made when missing. Throws VtBase::KryException when that folder cannot be made safely.
std::string handOffPath();

} // namespace VtCrashReport
