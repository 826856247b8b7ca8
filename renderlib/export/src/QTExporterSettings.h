// Settings of the QuickTime pipeline: the compression settings of the video and sound dialogs (atom
// containers, each held as an own copy), the optional movie export component run after writing,
// and the H.264 colour correction switch, beside the common part. A plain value.
#pragma once

#include "export/CommonExporterSettings.h"
#include "export/ExporterSettings.h"
#include "export/PropertyList.h"
#include "moviewriter/CompressionSettings.h"

namespace VtRenderLib {

class QTExporterSettings : public ExporterSettings {
public:
    QTExporterSettings();
    // Copies both containers; either may be null, as may the dictionary.
    QTExporterSettings(int width, int height, QTAtomContainerRef const& video,
                       QTAtomContainerRef const& audio, PlistDictionaryRef postProcessDictionary);
    QTExporterSettings(QTExporterSettings const& other);
    QTExporterSettings& operator=(QTExporterSettings const&) = delete;

    // Runs the video, then the sound compression dialog; null when either dialog gives nothing.
    static std::shared_ptr<QTExporterSettings> createFromUserDialogs(int width, int height);

    std::unique_ptr<Exporter> createExporter(std::shared_ptr<VtMediaLib::Project> project,
                                             ExporterProgressHandler* handler) const override;
    bool loadFromFile(std::string const& path) override;
    bool saveToFile(std::string const& path) const override;
    int width() const override { return m_common.width(); }
    int height() const override { return m_common.height(); }

    QTAtomContainerRef const& videoAtomContainer() const { return m_videoAtomContainer; }
    QTAtomContainerRef const& audioAtomContainer() const { return m_audioAtomContainer; }
    // Each stores a copy; null clears.
    void setVideoAtomContainer(QTAtomContainerRef const& container);
    void setAudioAtomContainer(QTAtomContainerRef const& container);
    // Keys "subType", "manufacturer" and "exportSettings"; null when no component is to run.
    PlistDictionaryRef const& postProcessDictionary() const { return m_postProcessDictionary; }
    void setPostProcessDictionary(PlistDictionaryRef dictionary);
    bool doH264ColorCorrectionHack() const { return m_doH264ColorCorrectionHack; }
    void setDoH264ColorCorrectionHack(bool value) { m_doH264ColorCorrectionHack = value; }

    CommonExporterSettings& common() { return m_common; }
    CommonExporterSettings const& common() const { return m_common; }

    // The whole file's bytes become the container; false when it cannot be read.
    bool loadVideoSettingsFromFile(std::string const& path);
    bool loadAudioSettingsFromFile(std::string const& path);
    // Puts a new container with the bytes into the slot; always true.
    static bool loadAtomContainerFromNSData(PlistData const& data, QTAtomContainerRef* slot);
    // The component named by an export-session file, or null when the file, its root dictionary or
    // its "QTExportSession" entry is missing.
    static PlistDictionaryRef componentDictionaryFromExportSessionFile(std::string const& path);
    // Replaces the post-process dictionary with that of the file (null when there is none); true.
    bool loadPostProcessSettingsFromExportSessionFile(std::string const& path);

private:
    QTAtomContainerRef m_videoAtomContainer;
    QTAtomContainerRef m_audioAtomContainer;
    PlistDictionaryRef m_postProcessDictionary;
    bool m_doH264ColorCorrectionHack = false;
    CommonExporterSettings m_common;
};

} // namespace VtRenderLib
