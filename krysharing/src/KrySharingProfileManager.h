// The saved server profiles of the sharing plug-ins, per plug-in identifier, in one property list
// ("Profiles.plist") of the settings folder. Only a profile's settings are written (never what it
// keeps for one run, such as a session); the file is replaced whole and readable by this user only.
// Main thread only.
#pragma once

#include "krysharingplugin/KrySharingProfile.h"

#include <QString>
#include <QUrl>
#include <filesystem>
#include <map>
#include <vector>

namespace KrySharing {

class KrySharingProfileManager {
public:
    static constexpr char fileName[] = "Profiles.plist";

    // A file URL of the folder the profiles live in.
    void setSettingsPathOnDisk(QUrl const& folder);
    std::filesystem::path settingsFile() const;

    // Replaces the profiles in memory by the file's; a missing or unreadable file gives none.
    void loadProfiles();
    // False when the file could not be written (the log says why).
    bool saveProfiles() const;

    std::vector<KrySharingProfilePtr> profilesForIdentifier(QString const& identifier) const;
    // Becomes the plug-in's last profile (the one a program shows): it replaces the last one.
    void setProfile(KrySharingProfilePtr profile, QString const& identifier);

private:
    std::filesystem::path m_folder;
    std::map<QString, std::vector<KrySharingProfilePtr>> m_profiles;
};

} // namespace KrySharing
