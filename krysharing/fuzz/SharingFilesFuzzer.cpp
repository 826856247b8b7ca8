// Feeds arbitrary bytes as the two files the sharing plug-ins are known by: a bundle's "Info.plist",
// through the plug-in loader's checks of the bundle (a bundle whose code does not load is refused,
// never run), and the saved server profiles ("Profiles.plist"), read, written back and read again.
// Each must end with what it read or its refusal, and never crash.
#include "FuzzSupport.h"
#include "krysharing/KrySharingPluginManager.h"
#include "krysharing/KrySharingProfileManager.h"

#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void writeFile(fs::path const& path, std::uint8_t const* data, std::size_t size) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(data), std::streamsize(size));
}

// The user data folder of the run (its scratch folder), with an empty plug-ins folder and one bundle
// in it.
fs::path const& dataFolder() {
    static fs::path const& made = []() -> fs::path const& {
        fs::path const& folder = VtFuzz::scratchFolder();
        fs::create_directories(folder / "Veltrano" / "Plugins" / "Fuzz.bundle");
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        return folder;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    fs::path const& folder = dataFolder();
    fs::path const plugins = folder / "Veltrano" / "Plugins";
    writeFile(plugins / "Fuzz.bundle" / "Info.plist", data, size);
    {
        KrySharing::KrySharingPluginManager loader(fs::path("Veltrano") / "Plugins");
        loader.loadAllBundles();
        for (QString const& identifier : loader.identifiers())
            (void)loader.infoValueForIdentifier(identifier, "CFBundleHelpBookName");
    }

    writeFile(folder / KrySharing::KrySharingProfileManager::fileName, data, size);
    KrySharing::KrySharingProfileManager profiles;
    profiles.setSettingsPathOnDisk(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
    profiles.loadProfiles();
    if (profiles.saveProfiles())
        profiles.loadProfiles();
    return 0;
}
