// The folders of project packages: the application's support folder and its temporary projects and
// recovery folders, time-number folders, and the temporary package an untitled project lives in
// until its first save. A package is a folder whose name ends in ".vlproj"; the names of its entries
// are the constants below. The support folder is "$XDG_DATA_HOME/Veltrano" (else
// "~/.local/share/Veltrano"). An empty path stands for "none". Main thread only.
#pragma once

#include <string>

namespace VtEditor {

class AppPackage {
public:
    // The entries of a package.
    static char const* const projectFileName;      // "project.xml"
    static char const* const autoSaveFileName;     // "~project.xml"
    static char const* const oldProjectFileName;   // "old-project.xml"
    static char const* const errorProjectFileName; // "ErrorProject.xml"
    static char const* const docPrefsFileName;     // "docPrefs"
    static char const* const mediaFolderName;      // "media"
    static char const* const recordingsFolderName; // "recordings"
    static char const* const writableTestFileName; // "testwritable"
    static char const* const packageExtension;     // ".vlproj"

    // Makes a temporary package for the untitled document of that number (counted per run from 1):
    // "Untitled.vlproj" for 0 and 1, "Untitled <n>.vlproj" from 2 on, each in a new time-number
    // folder of the temporary projects folder, with empty "recordings" and "media" folders.
    void initTempDocPackageWithDocCount(unsigned documentNumber);
    // The package the last call made; empty when it could not make one.
    std::string const& lastTempDocumentPackagePath() const { return m_lastTempDocumentPackagePath; }

    // A new folder in the given one, named by the current time: the bit pattern of the seconds since
    // 1970 as a double, in decimal. A name already taken moves on to the next pattern, so two media
    // of one name never share a folder. Empty when it cannot be made.
    static std::string createDateTimeFolderInPath(std::string const& folder);
    // True when a folder stands at the path afterwards; a plain file there is left alone (false).
    static bool createDirectoryAtPath(std::string const& path);

    static std::string createApplicationSupportArdenwickVeltranoFolderAndReturnPath();
    static std::string pathForApplicationSupportArdenwickVeltranoFolder();
    static std::string tempProjectsFolderName();
    static std::string pathForApplicationSupportArdenwickVeltranoTemporaryProjectsFolder();
    static std::string createApplicationSupportArdenwickVeltranoTemporaryProjectsFolderAndReturnPath();
    static std::string createApplicationSupportArdenwickVeltranoRecoveryFolderAndReturnPath();

    // The time-number name for a moment, given as seconds since 1970.
    static std::string timeNumberName(double secondsSince1970);

private:
    std::string m_lastTempDocumentPackagePath;
};

} // namespace VtEditor
