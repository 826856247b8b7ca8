// Runs every production of a project window: starts the out-of-process exporter VtExporter through
// the render library's runner, brings its progress to the main thread and on to the exporter's
// progress reporter, measures the output when the process has ended and calls the exporter's end
// function with 1 (success) or 0. A crashed exporter process opens the crash reporter for it. One
// per project window, one production at a time; main thread (reports from another thread are posted
// there).
#pragma once

#include "editor/core/exporter/ExporterFinishedHandler.h"
#include "export/Exporter.h"
#include "export/ExporterCrashHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {
class QTVtExporterRunner;
}

namespace VtEditor {

class AbstractEditorObjectFactory;
class ExecutionGuard;
class ExporterJobDescription;
class ProgressReporter;

class CocoaProducer : public ExporterFinishedHandler,
                      public VtRenderLib::ExporterProgressHandler,
                      public VtRenderLib::ExporterCrashHandler {
public:
    using EndFunction = std::function<void(int result)>;

    CocoaProducer();
    ~CocoaProducer() override;
    CocoaProducer(CocoaProducer const&) = delete;
    CocoaProducer& operator=(CocoaProducer const&) = delete;

    // Starts one production with a fresh runner; the reporter (not owned) is shown. A missing
    // exporter program ends the production with 0 from the event loop. Always true.
    bool startProduction(std::shared_ptr<VtMediaLib::Project const> project,
                         std::shared_ptr<ExporterJobDescription const> job, ProgressReporter* reporter,
                         EndFunction end);
    // Neither progress nor the end reach the exporter any more; a running exporter process is ended.
    void cancel();

    std::string destinationPath() const;
    // The size of the last production's output in bytes; 0 while producing or when there is none.
    long long exportedFileSize() const { return m_exportedFileSize; }
    // Why the last production failed, in the exporter's words (the media files it could not find
    // among them), a line each; empty after a success.
    std::vector<std::string> failureReasons() const;
    bool isProducing() const;

    // The exporter program's name, and where it is looked for: beside the running program, or the
    // program $VT_EXPORTER names.
    static std::string exporterExecResourceName();
    static std::string exporterExecutablePath();

    // The crash reporter's name of the exporter: "<application> - Exporter".
    static std::string exporterCrashAppName();

    void exportFinished() override;
    void exporterProgressUpdate(bool done, double progress, std::string const& message) override;
    void exporterCrashUpdate() override;

    VtRenderLib::QTVtExporterRunner const* runner() const { return m_runner.get(); }

private:
    void mainThreadProgressStep();

    std::shared_ptr<VtMediaLib::Project const> m_project;
    // The installed factory (the Qt one in the program); its executor posts to the main thread.
    AbstractEditorObjectFactory* m_objectFactory;
    ProgressReporter* m_progressReporter = nullptr;
    std::shared_ptr<ExporterJobDescription const> m_jobDescription;
    std::shared_ptr<ExecutionGuard> m_executionGuard;
    bool m_done = false;
    double m_progress = 0;
    std::string m_statusText;
    std::shared_ptr<VtRenderLib::QTVtExporterRunner> m_runner;
    EndFunction m_endFunction;
    long long m_exportedFileSize = 0;
    // The production whose exporter program is missing ends with this result, not the runner's.
    bool m_missingExporter = false;
};

} // namespace VtEditor
