// Crash catching of a process and the crash-log services the reporter shares with it. One listener per
// process, made by the first enableCrashCatching and kept for the process's life: it installs the
// handler of the crash signals, which has the responder write the crash log and the hand-off and start
// the reporter, then ends the process by the signal's default action. The class functions (crash-log
// lookup, the signature) may be called from any thread.
#pragma once

#include "crashreport/CrashResponder.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace VtCrashReport {

class CrashListener {
public:
    using Clock = std::chrono::system_clock;

    // Installs crash catching with the responder; later calls keep the first listener and responder.
    static void enableCrashCatching(std::shared_ptr<CrashResponder> responder);
    // Gives the listener another responder; nothing without a listener.
    static void setCrashResponder(std::shared_ptr<CrashResponder> responder);
    static bool isEnabled();

    // The folder the crash handler writes crash logs to: "CrashLogs" in the support folder
    // $XDG_DATA_HOME/Veltrano (else ~/.local/share/Veltrano).
    static std::string crashLogFolder();

    // The newest file below the folder (at any depth) whose path relative to the folder contains the key,
    // whose name ends ".crash" and which was modified less than 10 s before the date or after it.
    static std::optional<std::string> findCrashFile(std::string const& folder, std::string const& lookupKey,
                                                    Clock::time_point dateOfCrash);
    // The same in the crash-log folder. The key must not be empty.
    static std::optional<std::string> pathOfCrashFile(std::string const& lookupKey,
                                                      Clock::time_point threshold);

    // The platform crash dialog's setting: there is no platform crash dialog here, so nothing is
    // remembered, switched off or restored.
    static std::optional<std::string> retrieveAppleCrashReporterDefault() { return std::nullopt; }
    static void preventAppleCrashNotifier() {}
    static void restoreAppleCrashReporterDefault(std::optional<std::string> const&) {}

    // SHA-256 as 64 lower-case hexadecimal digits of the first L bytes of the UTF-8 text, L being the
    // text's length in UTF-16 units (the whole text when it is ASCII).
    static std::string stringBySHA256HashingString(std::string const& utf8);
    // The SHA-256 of the bytes, 64 lower-case hexadecimal digits.
    static std::string sha256Hex(std::string const& bytes);

    // Has the responder write the crash log and start the reporter (the handler's work).
    static void launchCrashResponder(int signal);
};

} // namespace VtCrashReport
