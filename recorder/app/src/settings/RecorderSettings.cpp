#include "settings/RecorderSettings.h"

#include <algorithm>

namespace RecorderLib {

namespace {

template <typename T> std::unique_ptr<T> copyOf(std::unique_ptr<T> const& record) {
    return record ? std::make_unique<T>(*record) : nullptr;
}

template <typename T>
std::vector<std::unique_ptr<T>> copiesOf(std::vector<std::unique_ptr<T>> const& records) {
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(records.size());
    for (auto const& record : records)
        copies.push_back(std::make_unique<T>(*record));
    return copies;
}

} // namespace

RecorderSettings::RecorderSettings(RecorderSettings const& other)
    : SetSubject(other), m_outputFolder(other.m_outputFolder), m_lumrecFileName(other.m_lumrecFileName),
      m_bundleToLumrec(other.m_bundleToLumrec), m_screenSettings(copyOf(other.m_screenSettings)),
      m_audioSettingsList(copiesOf(other.m_audioSettingsList)),
      m_cameraSettingsList(copiesOf(other.m_cameraSettingsList)),
      m_effectsSettings(copyOf(other.m_effectsSettings)), m_richRecSettings(copyOf(other.m_richRecSettings)),
      m_recoveryDirectoryPath(other.m_recoveryDirectoryPath),
      m_debugAttachSleepSeconds(other.m_debugAttachSleepSeconds) {}

RecorderSettings& RecorderSettings::operator=(RecorderSettings const& other) {
    if (this == &other)
        return *this;
    RecorderSettings copy(other);
    m_outputFolder = std::move(copy.m_outputFolder);
    m_lumrecFileName = std::move(copy.m_lumrecFileName);
    m_bundleToLumrec = copy.m_bundleToLumrec;
    m_screenSettings = std::move(copy.m_screenSettings);
    m_audioSettingsList = std::move(copy.m_audioSettingsList);
    m_cameraSettingsList = std::move(copy.m_cameraSettingsList);
    m_effectsSettings = std::move(copy.m_effectsSettings);
    m_richRecSettings = std::move(copy.m_richRecSettings);
    m_recoveryDirectoryPath = std::move(copy.m_recoveryDirectoryPath);
    m_debugAttachSleepSeconds = copy.m_debugAttachSleepSeconds;
    return *this;
}

std::unique_ptr<RecorderSettings> RecorderSettings::clone() const {
    return std::make_unique<RecorderSettings>(*this);
}

void RecorderSettings::setScreenSettings(ScreenSettings const& settings) {
    m_screenSettings = std::make_unique<ScreenSettings>(settings);
}

void RecorderSettings::setEffectsSettings(EffectsSettings const& settings) {
    m_effectsSettings = std::make_unique<EffectsSettings>(settings);
}

void RecorderSettings::setRichRecSettings(RichRecSettings const& settings) {
    m_richRecSettings = std::make_unique<RichRecSettings>(settings);
}

void RecorderSettings::addAudioSettings(AudioSettings const& settings) {
    m_audioSettingsList.push_back(std::make_unique<AudioSettings>(settings));
}

void RecorderSettings::addCameraSettings(CameraSettings const& settings) {
    m_cameraSettingsList.push_back(std::make_unique<CameraSettings>(settings));
}

bool RecorderSettings::hasActiveAudio() const {
    return std::any_of(m_audioSettingsList.begin(), m_audioSettingsList.end(),
                       [](auto const& entry) { return entry->isActive(); });
}

} // namespace RecorderLib
