// Small questions to the desktop: whether the platform has the newer accessibility behaviour (it
// always has here), the active application's version (not known here), and showing a file in the
// file manager. Stateless; main thread.
#pragma once

#include <QString>
#include <optional>

namespace Zonecommon {

class OSHelpers {
public:
    static bool runningOnLion() { return true; }
};

class WorkspaceAdditions {
public:
    // No X client tells its version: always none.
    static std::optional<QString> versionOfActiveApplication() { return std::nullopt; }
    // Expands a leading "~"; when a file is there, asks the session's file manager
    // (org.freedesktop.FileManager1) to show it selected. False when nothing was asked.
    static bool revealInFinderWithPath(QString const& path);
};

} // namespace Zonecommon
