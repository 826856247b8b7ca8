/*
 * Answers questions about the loop-back device by asking the sound server, and offers a way out
 * when that device is the default output. isInstalled and getVersion rest on the server's version
 * text, isLoaded and isDefaultOutputDevice on the sink that defaultSink finds. No answer is
 * cached, so two calls in a row can differ. The one piece of state is the website opener, which
 * has to be set before visitWebsite can do more than log.
 */
#include "editor/qt/recorder/Soundflower.h"

#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/platform/PulseAudioDevices.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <filesystem>
#include <optional>

namespace VtEditor {

using platform::PulseAudioDevices;
using platform::PulseSink;

namespace {

std::function<void()>& websiteOpener() {
    // Built on first use and handed out by reference, so setWebsiteOpener and visitWebsite share
    // one function, which is empty until it is set.
    static std::function<void()> opener;
    return opener;
}

std::optional<PulseSink> defaultSink() {
    std::optional<std::string> const name = PulseAudioDevices::defaultSinkName();
    if (!name)
        return std::nullopt;
    // The name and the list come from separate queries; a default sink that disappears between
    // them counts as no default.
    for (PulseSink const& sink : PulseAudioDevices::sinks())
        if (sink.name == *name)
            return sink;
    return std::nullopt;
}

} // namespace

bool Soundflower::isInstalled() {
    return PulseAudioDevices::serverVersion().has_value();
}

Soundflower::Version Soundflower::versionFromText(QString const& text) {
    QStringList const parts = text.split(QRegularExpression(QStringLiteral("[[:punct:]]")));
    Version version;
    version.major = parts.size() > 0 ? parts[0].toInt() : 0;
    version.minor = parts.size() > 1 ? parts[1].toInt() : 0;
    version.patch = parts.size() == 3 ? parts[2].toInt() : 0;
    return version;
}

Soundflower::Version Soundflower::getVersion() {
    std::optional<std::string> const text = PulseAudioDevices::serverVersion();
    return text ? versionFromText(QString::fromStdString(*text)) : Version{};
}

bool Soundflower::isInstalledOlderThan(Version version) {
    // Without a server the version is 0.0.0, so this is true for every version above that.
    return getVersion() < version;
}

bool Soundflower::isLoaded() {
    std::optional<PulseSink> const sink = defaultSink();
    return sink && !sink->monitorSource.empty();
}

bool Soundflower::isDefaultOutputDevice() {
    std::optional<PulseSink> const sink = defaultSink();
    // Matches the description, the same text that SystemAudioDeviceUtil::deviceName returns, so
    // the alert's search for another device applies the same test.
    return sink && isLoopBackName(QString::fromStdString(sink->description));
}

void Soundflower::runInstaller() {
    std::filesystem::path const package =
        VtBase::platform::resourcesDirectory() / "soundflower" / "Soundflower151.mpkg";
    if (!std::filesystem::exists(package)) {
        VtLog::warn("No installer of the loop-back device among the resources: ", package.string());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(package.string())));
}

void Soundflower::visitWebsite() {
    if (websiteOpener())
        websiteOpener()();
    else
        VtLog::warn("No web link for the loop-back device's page is installed");
}

void Soundflower::setWebsiteOpener(std::function<void()> opener) {
    websiteOpener() = std::move(opener);
}

void Soundflower::runSoundflowerDefaultOutputDeviceAlert() {
    RecorderAlertTexts const texts{
        recorderText("Problem Recording System Audio", "SoundflowerAlert"),
        recorderText(
            "We are unable to capture system audio when Soundflower is selected as the default output "
            "device.",
            "SoundflowerDefaultOutputDeviceAlert"),
        recorderText("Switch Device and Continue", "SoundflowerDefaultOutputDeviceAlert"),
        recorderText("Sound Settings...", "SoundflowerDefaultOutputDeviceAlert"),
        recorderText("Cancel", "SoundflowerDefaultOutputDeviceAlert")};
    switch (RecorderAlert::run(texts, RecorderAlert::Style::Warning)) {
    case 1:
        // Returning false moves on to the next device and true ends the walk. With "Soundflower
        // (2ch)" before "Built-in Audio", the first is passed over and the second becomes the
        // default; if all names match, the output stays unchanged.
        SystemAudioDeviceUtil::iterateOverOutputDevices([](SystemAudioDeviceUtil::Device device) {
            if (isLoopBackName(SystemAudioDeviceUtil::deviceName(device)))
                return false;
            SystemAudioDeviceUtil::switchOutputDevice(device);
            return true;
        });
        break;
    case 0:
        // The desktop's sound settings.
        if (!QProcess::startDetached(QStringLiteral("pavucontrol"), {}))
            VtLog::warn("The sound settings (pavucontrol) cannot be opened");
        break;
    default:
        break;
    }
}

} // namespace VtEditor
