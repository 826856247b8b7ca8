#include "facade/RecordingBundle.h"

#include "settings/RecorderSettings.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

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

bool RecordingBundle::create() const {
    std::string const path = folder().str();
    if (path.empty())
        return false;
    // Parents first, each made with the same mode as the bundle itself.
    fs::path partial;
    for (fs::path const& part : fs::path(path)) {
        if (part.empty())
            continue;
        partial /= part;
        if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    std::error_code error;
    return fs::is_directory(path, error);
}

void RecordingBundle::removeOutputs(string const& screenFilePath, string const& cameraFilePath) const {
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
