// The operating system's version as the sharing flows ask for it, and the two application
// extensions that use it (the version, a restart of the application). The packed version of the
// other platform's environment query is decoded here for the values that still carry it; on this
// system the version is the kernel's release. Any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace VtEditor {

class SystemVersionCheck {
public:
    struct Version {
        int major = 10;
        int minor = 0;
        int bugFix = 0;
    };
    // A query of the environment by selector ('sysv', 'sys1', 'sys2', 'sys3'); none when it fails.
    using Query = std::function<std::optional<long>(char const (&selector)[5])>;

    // The version through the query: a packed 'sysv' of at most 0x103F is decoded, a later one asks
    // for the three parts; any failing query gives 10.0.0 (and a log line).
    static Version versionFromQueries(Query const& query);
    // This system's version: the kernel release's first three numbers.
    static void getSystemVersionMajor(int* major, int* minor, int* bugFix);
    static std::string systemVersionAsString();
    static std::string versionAsString(Version const& version);
};

class ApplicationSystemVersion {
public:
    // Every system here is later than the one the sharing flows check for.
    static bool systemVersionIsLeopardOrGreater() { return true; }
};

class ApplicationUtility {
public:
    // Starts "/bin/sh" with a script that ends this process with signal 9 and starts the program
    // again; the process id and the program's path reach the shell as arguments, never in the
    // script's text. Answers false when the shell could not be started.
    static bool restartCurrentApplication();
    // The shell's script and arguments, for the tests.
    static char const* restartScript();
};

} // namespace VtEditor
