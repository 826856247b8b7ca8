// The reporter's settings: the crash-report service's base address and the signing value, read from
// [General] of $XDG_CONFIG_HOME/Veltrano/KryCrashReporter.conf (else ~/.config/...), with built-in
// defaults. Read once on the main thread.
#pragma once

#include <string>

namespace KryCrashReporter {

struct ReporterSettings {
    std::string baseURL; // ends with "/"
    std::string signingValue;

    static std::string settingsPath();
    static ReporterSettings read();
};

} // namespace KryCrashReporter
