/*
 * Works out where project packages live and makes their folders on disk, one level at a time: user
 * data folder, support folder, named subfolder, time-number folder, package. Each level is made
 * before the next is built from it, and a failure comes back as an empty string that every caller
 * tests before going on. File system calls take an error code, so a failed one is answered by a
 * return value and not by a filesystem exception. The only state is the path of the last temporary
 * package.
 */
#include "editor/core/project/AppPackage.h"

#include "editor/core/util/Localizer.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace VtEditor {

char const* const AppPackage::projectFileName = "project.xml";
char const* const AppPackage::autoSaveFileName = "~project.xml";
char const* const AppPackage::oldProjectFileName = "old-project.xml";
char const* const AppPackage::errorProjectFileName = "ErrorProject.xml";
char const* const AppPackage::docPrefsFileName = "docPrefs";
char const* const AppPackage::mediaFolderName = "media";
char const* const AppPackage::recordingsFolderName = "recordings";
char const* const AppPackage::writableTestFileName = "testwritable";
// Carries its own dot, so it is appended to a name as it stands.
char const* const AppPackage::packageExtension = ".vlproj";

namespace fs = std::filesystem;

namespace {

// The user's data folder of the XDG base directories, where applications keep their support files.
fs::path userDataFolder() {
    // A variable that is set but empty counts as unset; taken as it is, it would give a relative
    // path.
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data);
    char const* home = std::getenv("HOME");
    // With no usable HOME either, the path starts at ".", the process's working directory.
    return fs::path(home && *home ? home : ".") / ".local" / "share";
}

std::string documentText(std::string const& key) {
    return Localizer::localizeString(key, "EditorDocument");
}

// Makes the support folder, then the named folder in it; empty when either cannot be made.
std::string supportSubfolder(std::string const& name) {
    std::string const support = AppPackage::createApplicationSupportArdenwickVeltranoFolderAndReturnPath();
    // Joining an empty path with the name would give a bare relative name, and the folder would be
    // made in the working directory.
    if (support.empty())
        return {};
    std::string const folder = (fs::path(support) / name).string();
    return AppPackage::createDirectoryAtPath(folder) ? folder : std::string();
}

} // namespace

std::string AppPackage::timeNumberName(double secondsSince1970) {
    // Reinterprets the bits, with no rounding: 1.0 gives "4607182418800017408". For times from
    // 1970 on, a later moment gives a larger number.
    return std::to_string(std::bit_cast<std::uint64_t>(secondsSince1970));
}

bool AppPackage::createDirectoryAtPath(std::string const& path) {
    std::error_code error;
    if (fs::exists(path, error))
        return fs::is_directory(path, error);
    fs::create_directories(path, error);
    // Asks again what stands there, because create_directories also answers false when the folder
    // appeared between the check and the call.
    return fs::is_directory(path, error);
}

std::string AppPackage::createDateTimeFolderInPath(std::string const& folder) {
    std::error_code error;
    // The error is not read here: if the parent is missing, create_directory below fails with an
    // error of its own.
    fs::create_directories(folder, error);
    double const now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Adding one to the pattern gives the next larger double. For seconds around 1.7 billion that
    // is about 0.24 microseconds later, so a thousand attempts span roughly a quarter of a
    // millisecond.
    std::uint64_t pattern = std::bit_cast<std::uint64_t>(now);
    // A folder of this name may stand there already (made a moment ago by us or another process):
    // the next pattern is a moment later, and a fresh folder keeps two media of one name apart.
    for (int attempt = 0; attempt < 1000; ++attempt, ++pattern) {
        fs::path const path = fs::path(folder) / std::to_string(pattern);
        if (fs::create_directory(path, error))
            return path.string();
        // False without an error means the folder was there already, and the loop goes on; with an
        // error, another name would not help.
        if (error)
            return {};
    }
    return {};
}

std::string AppPackage::pathForApplicationSupportArdenwickVeltranoFolder() {
    return (userDataFolder() / "Veltrano").string();
}

std::string AppPackage::createApplicationSupportArdenwickVeltranoFolderAndReturnPath() {
    fs::path const data = userDataFolder();
    if (!createDirectoryAtPath(data.string()))
        return {};
    std::string const support = pathForApplicationSupportArdenwickVeltranoFolder();
    if (!createDirectoryAtPath(support))
        return {};
    return support;
}

std::string AppPackage::tempProjectsFolderName() {
    // The folder on disk bears the localized text, so the path changes if the localizer answers
    // differently.
    return documentText("Temporary Projects");
}

std::string AppPackage::pathForApplicationSupportArdenwickVeltranoTemporaryProjectsFolder() {
    return (fs::path(pathForApplicationSupportArdenwickVeltranoFolder()) / tempProjectsFolderName()).string();
}

std::string AppPackage::createApplicationSupportArdenwickVeltranoTemporaryProjectsFolderAndReturnPath() {
    return supportSubfolder(tempProjectsFolderName());
}

std::string AppPackage::createApplicationSupportArdenwickVeltranoRecoveryFolderAndReturnPath() {
    return supportSubfolder(documentText("Recovery"));
}

void AppPackage::initTempDocPackageWithDocCount(unsigned documentNumber) {
    // Cleared first, so that each early return below leaves it empty and not naming the previous
    // package.
    m_lastTempDocumentPackagePath.clear();
    std::string const projects =
        createApplicationSupportArdenwickVeltranoTemporaryProjectsFolderAndReturnPath();
    if (projects.empty())
        return;
    std::string const timeFolder = createDateTimeFolderInPath(projects);
    if (timeFolder.empty())
        return;
    std::string name = documentText("Untitled");
    if (documentNumber >= 2) {
        std::string const format = documentText("Untitled %d");
        std::string::size_type const at = format.find("%d");
        // Puts the number in place of the first "%d" only: for 3, "Untitled %d" splits at 9 and
        // becomes "Untitled 3". A text without "%d" is used whole; equal names still do not clash,
        // as each package has its own time folder.
        name = at == std::string::npos
                   ? format
                   : format.substr(0, at) + std::to_string(documentNumber) + format.substr(at + 2);
    }
    std::string const package = (fs::path(timeFolder) / (name + packageExtension)).string();
    if (!createDirectoryAtPath(package))
        return;
    m_lastTempDocumentPackagePath = package;
    createDirectoryAtPath((fs::path(package) / recordingsFolderName).string());
    createDirectoryAtPath((fs::path(package) / mediaFolderName).string());
}

} // namespace VtEditor
