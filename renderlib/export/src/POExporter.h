// The QuickTime pipeline: renders every tick of the project off-screen into a new QuickTime movie
// through the movie writer and the AV writer's actors, finishes it, and, when the settings name a
// movie export component, converts it into the output and injects the XMP data. The output path
// only ever receives a complete file (written beside it, then renamed). Runs synchronously on the
// caller's thread, which becomes the render thread.
#pragma once

#include "export/Exporter.h"
#include "moviewriter/CompressionSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace VtRenderLib {

class ExportTempFile;
class QTExporterSettings;
class QTWriter;

class POExporter : public Exporter, public ExporterProgressHandler {
public:
    static std::unique_ptr<POExporter> create(std::shared_ptr<VtMediaLib::Project> project,
                                              ExporterProgressHandler* handler);
    POExporter(std::shared_ptr<VtMediaLib::Project> project, ExporterProgressHandler* handler);
    ~POExporter() override;

    std::shared_ptr<ExporterSettings> newSettingsFromUserDialog() override { return nullptr; }
    bool doExportWithSettings(std::string const& outputPath, std::string const& tempOutputPath,
                              std::shared_ptr<ExporterSettings const> settings) override;
    bool doExportWithSettings(std::string const& outputPath, std::string const& tempOutputPath,
                              std::shared_ptr<QTExporterSettings const> const& settings);
    void cancelExport() override {}
    void endExport() override {}
    int currentStatus() override { return 0; }
    std::shared_ptr<VtMediaLib::Project> project() override { return m_project; }

    void exporterProgressUpdate(bool done, double progress, std::string const& message) override;

    // Draws every frame, also those that are exactly one movie picture (which otherwise go to a
    // track of a YUV codec as the movie's decoded pictures): the drawn way alone, to compare with.
    void setDrawsEveryFrame(bool draws) { m_drawsEveryFrame = draws; }
    // How many frames of the last export went to the track as decoded movie pictures.
    std::int64_t passThroughFrames() const { return m_passThroughFrames; }

    // Whether compression settings (or a component's export settings) choose H.264.
    static bool containsH264(QTAtomContainer const& container);

private:
    void finalizeQTWriter();
    void startPostProcessing(std::string const& outputPath, QTExporterSettings const& settings);
    void cleanupTempFiles();

    std::shared_ptr<VtMediaLib::Project> m_project;
    std::shared_ptr<QTExporterState> m_state;
    std::shared_ptr<QTWriter> m_movieWriter;
    ExporterProgressHandler* m_progressHandler;
    bool m_postProcess = false;
    std::string m_renderPath;
    bool m_renderPathIsOurs = false;
    bool m_drawsEveryFrame = false;
    std::int64_t m_passThroughFrames = 0;
};

} // namespace VtRenderLib
