// The H.264/AAC MP4 pipeline: renders the project off-screen at its canvas size, fits the frames to
// the settings' size, encodes picture and sound into an MP4 file beside the output, injects the XMP
// data and only then moves the complete file to the output path. Runs synchronously on the
// caller's thread, which becomes the render thread.
#pragma once

#include "export/Exporter.h"

#include <memory>
#include <set>
#include <string>

namespace VtRenderLib {

class MCExporterSettings;

class POMainConceptExporter : public Exporter, public ExporterProgressHandler {
public:
    static std::unique_ptr<POMainConceptExporter> create(std::shared_ptr<VtMediaLib::Project> project,
                                                         ExporterProgressHandler* handler);
    POMainConceptExporter(std::shared_ptr<VtMediaLib::Project> project, ExporterProgressHandler* handler);

    std::shared_ptr<ExporterSettings> newSettingsFromUserDialog() override { return nullptr; }
    bool doExportWithSettings(std::string const& outputPath, std::string const& tempOutputPath,
                              std::shared_ptr<ExporterSettings const> settings) override;
    void cancelExport() override {}
    void endExport() override {}
    int currentStatus() override { return 0; }
    std::shared_ptr<VtMediaLib::Project> project() override { return m_project; }

    void exporterProgressUpdate(bool done, double progress, std::string const& message) override;

    // The channel count of the sound: 2 when any sound clip of the timeline has more than one.
    static int channelCount(VtMediaLib::Project const& project);

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    std::shared_ptr<QTExporterState> m_state;
    ExporterProgressHandler* m_outerHandler;
    std::string m_outputPath;
    std::set<std::int64_t> m_tocTimes;
};

} // namespace VtRenderLib
