/*
 * Derives the paths of one recording from the settings, makes its folder and deletes its outputs.
 * Each call joins the path anew from the settings, so a change to them between creating and
 * removing moves the target. Failures come back as a result or are dropped.
 */
#include "facade/RecordingBundle.h"

#include "settings/RecorderSettings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace RecorderLib {

namespace fs = std::filesystem;

string RecordingBundle::folder() const {
    if (m_settings == nullptr)
        return string();
    return m_settings->outputFolder() + m_settings->lumrecFileName();
}

string RecordingBundle::filePath(string const& fileName) const {
    if (m_settings == nullptr)
        return string();
    return folder() + fileName;
}

bool RecordingBundle::create(std::string* why) const {
    auto refuse = [why](std::string const& reason) {
        if (why != nullptr)
            *why = reason;
        return false;
    };
    std::string const path = folder().str();
    if (path.empty())
        return refuse("no folder was given for the recording");
    // Parents first, each made with the same mode as the bundle itself.
    fs::path partial;
    for (fs::path const& part : fs::path(path)) {
        // A path in folder form ends in a separator, which iterates as an empty last part:
        // "/a/b.vlrec/" gives "/", "a", "b.vlrec", "".
        if (part.empty())
            continue;
        partial /= part;
        if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
            return refuse("the folder " + partial.string() + " cannot be made: " + std::strerror(errno));
    }
    std::error_code error;
    // Only strips the closing separator: "/a/b.vlrec/" becomes "/a/b.vlrec". Without that
    // separator this would be the folder above.
    fs::path const made = fs::path(path).parent_path();
    // EEXIST was accepted above for a plain file too, so the kind is checked here.
    if (!fs::is_directory(made, error))
        return refuse(made.string() + " is not a folder");
    // A folder the movies cannot be written into would be found out only when the recording ends.
    if (::access(made.c_str(), W_OK | X_OK) != 0)
        return refuse("the folder " + made.string() + " cannot be written into: " + std::strerror(errno));
    return true;
}

void RecordingBundle::removeOutputs(string const& screenFilePath, string const& cameraFilePath) const {
    // With the error code these calls do not throw; what cannot be removed stays, unreported.
    std::error_code error;
    for (string const& file : {screenFilePath, cameraFilePath}) {
        if (!file.empty() && fs::exists(file.str(), error))
            fs::remove(file.str(), error);
    }
    std::string const bundle = folder().str();
    if (!bundle.empty() && fs::exists(bundle, error))
        fs::remove_all(bundle, error);
}

} // namespace RecorderLib
