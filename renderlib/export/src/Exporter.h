// One export run of a project, the progress reports it makes and the run state its stages share.
// The settings create the exporter that matches them; the caller runs doExportWithSettings once on
// its own thread and destroys the exporter afterwards. Progress reports may come from any stage's
// thread, one at a time per stage.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class ExporterSettings;

class ExporterProgressHandler {
public:
    virtual ~ExporterProgressHandler() = default;
    // progress is the fraction (0 to 1) of the reporting stage; done only on a stage's last report.
    virtual void exporterProgressUpdate(bool done, double progress, std::string const& message) = 0;
};

// The state a pipeline shares with its stages; they stop when it reads 0.
class QTExporterState {
public:
    enum _STATE : std::int32_t { kNotRunning = 0, kQuickTimeRunning = 1, kMP4Running = 3 };

    _STATE state() const;
    void setState(_STATE state);

private:
    mutable std::mutex m_lock;
    _STATE m_state = kNotRunning;
};

class Exporter {
public:
    virtual ~Exporter() = default;

    // Both pipelines have no dialog of their own and answer null.
    virtual std::shared_ptr<ExporterSettings> newSettingsFromUserDialog() = 0;
    // Runs the whole export synchronously; true on success. tempOutputPath may be empty.
    virtual bool doExportWithSettings(std::string const& outputPath, std::string const& tempOutputPath,
                                      std::shared_ptr<ExporterSettings const> settings) = 0;
    virtual void cancelExport() = 0;
    virtual void endExport() = 0;
    virtual int currentStatus() = 0;
    virtual std::shared_ptr<VtMediaLib::Project> project() = 0;

    // Whether the project has anything to put into a sound track.
    static bool projectHasAudio(std::shared_ptr<VtMediaLib::Project const> const& project);
};

} // namespace VtRenderLib
