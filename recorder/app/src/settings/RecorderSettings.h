// Everything one recording is told on the recorder's command line: the bundle's folder and name,
// the screen, audio and camera records and the recovery folder. It owns its records: setters and
// adders keep copies, clear and destruction free them. The command-line parser fills one; the
// facade keeps its own clone. Used on one thread at a time.
#pragma once

#include "recorderlib/String.h"
#include "recorderlib/Subject.h"
#include "settings/AudioSettings.h"
#include "settings/CameraSettings.h"
#include "settings/EffectsSettings.h"
#include "settings/RichRecSettings.h"
#include "settings/ScreenSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace RecorderLib {

class RecorderSettings : public SetSubject {
public:
    RecorderSettings() = default;
    RecorderSettings(RecorderSettings const& other);
    RecorderSettings& operator=(RecorderSettings const& other);
    ~RecorderSettings() override = default;

    virtual std::unique_ptr<RecorderSettings> clone() const;

    // Stored in folder form (forward slashes, final slash).
    string const& outputFolder() const { return m_outputFolder; }
    void setOutputFolder(string const& folder) { m_outputFolder = folder.normalizedFolderPath(); }
    // The bundle folder's name, in folder form too.
    string const& lumrecFileName() const { return m_lumrecFileName; }
    void setLumrecFileName(string const& name) { m_lumrecFileName = name.normalizedFolderPath(); }
    string const& recoveryDirectoryPath() const { return m_recoveryDirectoryPath; }
    void setRecoveryDirectoryPath(string const& folder) {
        m_recoveryDirectoryPath = folder.normalizedFolderPath();
    }

    bool bundleToLumrec() const { return m_bundleToLumrec; }
    void setBundleToLumrec(bool bundle) { m_bundleToLumrec = bundle; }
    uint32_t debugAttachSleepSeconds() const { return m_debugAttachSleepSeconds; }
    void setDebugAttachSleepSeconds(uint32_t seconds) { m_debugAttachSleepSeconds = seconds; }

    // Null when absent.
    ScreenSettings const* screenSettings() const { return m_screenSettings.get(); }
    ScreenSettings* screenSettings() { return m_screenSettings.get(); }
    void setScreenSettings(ScreenSettings const& settings);
    void clearScreenSettings() { m_screenSettings.reset(); }
    EffectsSettings const* effectsSettings() const { return m_effectsSettings.get(); }
    void setEffectsSettings(EffectsSettings const& settings);
    void clearEffectsSettings() { m_effectsSettings.reset(); }
    RichRecSettings const* richRecSettings() const { return m_richRecSettings.get(); }
    void setRichRecSettings(RichRecSettings const& settings);
    void clearRichRecSettings() { m_richRecSettings.reset(); }

    void addAudioSettings(AudioSettings const& settings);
    std::size_t audioSettingsCount() const { return m_audioSettingsList.size(); }
    std::vector<std::unique_ptr<AudioSettings>> const& audioSettingsList() const {
        return m_audioSettingsList;
    }
    void addCameraSettings(CameraSettings const& settings);
    std::size_t cameraSettingsCount() const { return m_cameraSettingsList.size(); }
    std::vector<std::unique_ptr<CameraSettings>> const& cameraSettingsList() const {
        return m_cameraSettingsList;
    }

    bool hasActiveAudio() const;

private:
    string m_outputFolder;
    string m_lumrecFileName;
    bool m_bundleToLumrec = false;
    std::unique_ptr<ScreenSettings> m_screenSettings;
    std::vector<std::unique_ptr<AudioSettings>> m_audioSettingsList;
    std::vector<std::unique_ptr<CameraSettings>> m_cameraSettingsList;
    std::unique_ptr<EffectsSettings> m_effectsSettings;
    std::unique_ptr<RichRecSettings> m_richRecSettings;
    string m_recoveryDirectoryPath;
    uint32_t m_debugAttachSleepSeconds = 0;
};

} // namespace RecorderLib
