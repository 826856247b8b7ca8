// Finds and loads the sharing plug-ins of one folder: every "<name>.bundle" holding an "Info.plist"
// with its identifier ("CFBundleIdentifier") and the name of its shared object ("CFBundleExecutable",
// "<name>.so" when missing), which exports KrySharingPluginVersion and KrySharingPluginCreate. A bundle
// that lacks any of these is refused with its reason in the log and its code never loaded; loaded
// code stays for the life of the process. Main thread only.
#pragma once

#include "krysharingplugin/KrySharingProtocols.h"

#include <QString>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace KrySharing {

class KrySharingPluginManager {
public:
    // The folder relative to the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
    explicit KrySharingPluginManager(std::filesystem::path const& pathComponent);

    static std::filesystem::path userDataFolder();
    std::filesystem::path const& pluginsFolder() const { return m_folder; }

    void loadAllBundles();
    // The loaded plug-ins' identifiers.
    std::vector<QString> identifiers() const;

    // Null when no loaded plug-in has the identifier.
    KrySharingProfileViewControllerProtocol* profileViewControllerForIdentifier(QString const& identifier);
    KrySharingShareHandlerProtocol* shareHandlerForIdentifier(QString const& identifier);
    // A string of the plug-in's "Info.plist" (its help book's name, for one).
    std::optional<std::string> infoValueForIdentifier(QString const& identifier,
                                                      std::string const& key) const;
    std::optional<std::filesystem::path> bundlePathForIdentifier(QString const& identifier) const;

private:
    void loadBundle(std::filesystem::path const& bundle);

    struct Loaded {
        std::filesystem::path bundle;
        KrySharingPluginInterface* plugin;
        std::map<std::string, std::string> info;
    };
    std::filesystem::path m_folder;
    std::map<QString, Loaded> m_plugins;
};

} // namespace KrySharing
