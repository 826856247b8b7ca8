// Produces a project in a separate VtExporter process: writes the project and the combined settings
// into a private folder of this run, starts the exporter, passes the progress the child publishes in
// its shared-memory block on to a progress handler every 0.1 s, tells a crash handler when the child
// ended abnormally and keeps the run state and what the child said of why it failed. Lives on the
// thread that starts it, whose Qt event loop must run (the poll timer, the child's output and its end
// are delivered there). One runner per export; it must outlive the export.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProcess;
class QTimer;

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class ExporterCrashHandler;
class ExporterProgressHandler;
class ExporterSettings;
class QTVtExporterRunner;

// Polls the child's progress block and hears of the child's end for its runner.
class VtExporterObserver : public QObject {
public:
    VtExporterObserver(QTVtExporterRunner* parent, std::string const& progressID);
    ~VtExporterObserver() override;

    void startPollingForProgress();
    void stopPollingForProgress();
    void updateProgress();
    void taskTerminated(int exitCode, bool crashed);

private:
    QTVtExporterRunner* m_parent;
    std::string m_progressID;
    QTimer* m_progressPoller = nullptr;
};

class QTVtExporterRunner {
public:
    enum RunState : std::int32_t { kRunning = 0, kSucceeded = 1, kCancelledStatus = 2, kFailed = 3 };

    QTVtExporterRunner(std::shared_ptr<VtMediaLib::Project const> project, std::string exporterPath);
    virtual ~QTVtExporterRunner();
    QTVtExporterRunner(QTVtExporterRunner const&) = delete;
    QTVtExporterRunner& operator=(QTVtExporterRunner const&) = delete;

    // Both handlers are required and not owned. A child that cannot be started ends the run at once
    // as a failure (state 3, crash handler, final report).
    void startExportWithSettings(std::string const& outputPath,
                                 std::shared_ptr<ExporterSettings const> settings,
                                 ExporterProgressHandler* progressHandler,
                                 ExporterCrashHandler* crashHandler);
    // What the child may do besides writing a new movie, for the runs started after the call; neither
    // unless the caller says so. Replacing lets it write over a file of the output's name (a caller
    // whose user was asked, or whose path is its own); offline media let it render media files that
    // are missing or unreadable as nothing drawn and silence, instead of refusing the project.
    void setReplacesExistingFile(bool replaces) { m_replacesExistingFile = replaces; }
    void setAllowsOfflineMedia(bool allows) { m_allowsOfflineMedia = allows; }
    // Asks the child to stop (SIGTERM); only while isRunning.
    void cancel();
    bool isRunning() const;
    int status() const { return m_runState; }
    // How the last child ended: its exit code, the signal's number after a crash, 127 when it could
    // not start; -1 before any end.
    int exitStatus() const { return m_exitStatus; }
    bool crashed() const { return m_crashed; }
    // Why the last child refused or stopped the export, in its own words: each line it printed that
    // begins "error: ", without that word and without the advice for its command line that follows
    // "; nothing was exported", in order. Empty before an end, and when it said nothing. Every line
    // the child prints goes into this process's log as it comes (its errors as errors).
    std::vector<std::string> const& failureReasons() const { return m_failureReasons; }

    // How a child's end becomes the run state, and whether the crash handler hears of it. A crash
    // passes the signal's number as the status. A child that exits having said why it failed
    // (failureReasons) is no crash, whatever its status.
    struct Outcome {
        RunState state;
        bool reportCrash;
    };
    static Outcome outcomeForStatus(int status, bool cancelled);

    // The arguments of the child, in order (for the log and the tests).
    std::vector<std::string> const& arguments() const { return m_arguments; }
    // This run's private folder ("Veltrano 2" with a unique suffix); empty when none.
    std::string const& workingFolder() const { return m_workingFolder; }

private:
    friend class VtExporterObserver;
    void progressUpdate(double progress);
    void taskTerminated(int status, bool crashed);
    void deleteTemporaryFiles();
    // Logs what the child printed so far and keeps its error lines; `ended` takes a last line that
    // has no newline too.
    void readOutput(bool ended);

    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::string m_exporterPath;
    std::unique_ptr<VtExporterObserver> m_observer;
    std::unique_ptr<QProcess> m_task;
    ExporterProgressHandler* m_progressHandler = nullptr;
    ExporterCrashHandler* m_crashHandler = nullptr;
    std::string m_workingFolder;
    std::string m_projectFilePath;
    std::string m_settingsFilePath;
    std::string m_tempOutputPath;
    std::vector<std::string> m_arguments;
    std::int32_t m_runState = kSucceeded;
    int m_exitStatus = -1;
    bool m_crashed = false;
    bool m_cancelled = false;
    bool m_replacesExistingFile = false;
    bool m_allowsOfflineMedia = false;
    std::string m_outputLine;
    std::vector<std::string> m_failureReasons;
};

} // namespace VtRenderLib
