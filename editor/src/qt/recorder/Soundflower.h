// The loop-back device that system audio is recorded from. Here it is the default output's monitor
// on the user's PulseAudio (or PipeWire) server, which the recorder records: "installed" means the
// server answers, "loaded" that the default sink has a monitor, the version is the server's, and the
// loop-back device counts as the default output when the default sink's description contains
// "Soundflower" (the recorder then records the very output the user hears). Static; main thread.
#pragma once

#include "editor/qt/recorder/SystemAudioDeviceUtil.h"

#include <QString>
#include <functional>

namespace VtEditor {

class Soundflower {
public:
    struct Version {
        int major = 0;
        int minor = 0;
        int patch = 0;
        auto operator<=>(Version const&) const = default;
    };

    // Whether a device name names the loop-back device (case-sensitive).
    static bool isLoopBackName(QString const& name) { return name.contains(QStringLiteral("Soundflower")); }

    static bool isInstalled();
    // 0.0.0 when nothing answers.
    static Version getVersion();
    // A version text split at punctuation: major, minor, and the patch only when there are exactly
    // three parts; missing parts are 0.
    static Version versionFromText(QString const& text);
    static bool isInstalledOlderThan(Version version);
    static bool isLoaded();
    static bool isDefaultOutputDevice();

    // Opens the installer package among the resources with the desktop's handler, when there is one.
    static void runInstaller();
    // Opens the web page of the loop-back driver through the application's web links.
    static void visitWebsite();
    // The application's web link for the loop-back driver's page; the application shell sets it.
    static void setWebsiteOpener(std::function<void()> opener);

    // The warning that system audio cannot be recorded while the loop-back device is the default
    // output, with the choice to switch to the first other output device.
    static void runSoundflowerDefaultOutputDeviceAlert();
};

} // namespace VtEditor
