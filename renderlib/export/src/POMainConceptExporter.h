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

    // Draws every frame, also those that are exactly one movie picture (which otherwise go to the
    // encoder as the movie's decoded pictures): the drawn way alone, to compare with.
    void setDrawsEveryFrame(bool draws) { m_drawsEveryFrame = draws; }
    // How many frames of the last export went to the encoder as decoded movie pictures.
    std::int64_t passThroughFrames() const { return m_passThroughFrames; }

    // The channel count of the sound: 2 when any sound clip of the timeline has more than one.
    static int channelCount(VtMediaLib::Project const& project);
    // Whether the project's render graph is built without making a GL object: its clips are movie
    // files without effects, and sound. Renderers of the other clips draw their pictures into
    // textures as they are made, which needs the context made before the graph.
    static bool buildsWithoutGL(VtMediaLib::Project const& project);

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    std::shared_ptr<QTExporterState> m_state;
    ExporterProgressHandler* m_outerHandler;
    std::string m_outputPath;
    std::set<std::int64_t> m_tocTimes;
    bool m_drawsEveryFrame = false;
    std::int64_t m_passThroughFrames = 0;
};

} // namespace VtRenderLib
