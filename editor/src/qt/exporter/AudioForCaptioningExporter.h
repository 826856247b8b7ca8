// Audio for captioning: the project's sound alone in a QuickTime movie (AAC at 64 kbit/s, mono,
// 44.1 kHz) for captioning work, produced like any local export from two settings files of the
// resources. Main thread only.
#pragma once

#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/exporter/LocalExporter.h"

#include <QPointer>

namespace VtRenderLib {
class ExporterSettings;
}

namespace VtEditor {

class AudioForCaptioningExporter;

// The save panel's end for the audio-for-captioning export.
class AudioForCaptioningSaveDelegate {
public:
    void setExporter(AudioForCaptioningExporter* exporter) { m_exporter = exporter; }
    void savePanelDidEnd(ExportSavePanel& panel, int returnCode);

    // The settings of the export; null when a settings file is missing.
    static std::shared_ptr<VtRenderLib::ExporterSettings> captioningSettings();

private:
    AudioForCaptioningExporter* m_exporter = nullptr;
};

class AudioForCaptioningExporter : public LocalExporter {
public:
    using LocalExporter::LocalExporter;
    ~AudioForCaptioningExporter() override;

    using Exporter::beginExport;
    bool beginExport() override;
    std::string usageTrackingShareKey() const override { return ""; }

    ExportSavePanel* savePanel() const { return m_panel.data(); }

private:
    std::unique_ptr<AudioForCaptioningSaveDelegate> m_delegate;
    QPointer<ExportSavePanel> m_panel;
};

} // namespace VtEditor
