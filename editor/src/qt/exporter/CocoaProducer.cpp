/*
 * Runs one production at a time in a separate exporter process and reports how it ends. The runner
 * gets this object as both progress and crash handler; each progress report is stored, moved to
 * the main thread if needed, and passed to the reporter, and the one marked done leads on to the
 * end function. The reporter pointer doubles as a switch: once it is null, neither progress nor
 * the end is passed on from there. The execution guard keeps steps still queued from touching a
 * destroyed producer.
 */
#include "editor/qt/exporter/CocoaProducer.h"

#include "crashreport/DefaultCrashResponder.h"
#include "editor/core/application/ExecutionGuard.h"
#include "editor/core/application/Executor.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/ProgressWidget.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "export/QTVtExporterRunner.h"
#include "medialib/project/Project.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

namespace VtEditor {

CocoaProducer::CocoaProducer()
    : m_objectFactory(EditorObjectFactory::instance()), m_executionGuard(std::make_shared<ExecutionGuard>()) {
}

CocoaProducer::~CocoaProducer() {
    // Comes first so that steps already posted do nothing. They check the flag as well as the
    // guard's lifetime, so a guard kept alive elsewhere still stops them.
    m_executionGuard->setIsSafe(false);
    // The runner ends a process that still runs; nothing of it reaches this producer any more.
    m_progressReporter = nullptr;
    m_endFunction = nullptr;
}

std::string CocoaProducer::exporterExecResourceName() {
    // The exporter is built without a version in its name; its crash logs are filed under this name.
    return "VtExporter";
}

std::string CocoaProducer::exporterExecutablePath() {
    // A variable that is set but empty counts as unset.
    if (char const* chosen = std::getenv("VT_EXPORTER"); chosen && *chosen)
        return chosen;
    QString const folder = QString::fromStdString(VtBase::platform::programDirectory().string());
    if (folder.isEmpty())
        return {};
    // A program folder of "/opt/app" gives "/opt/app/VtExporter".
    return (folder + "/" + QString::fromStdString(exporterExecResourceName())).toStdString();
}

std::string CocoaProducer::exporterCrashAppName() {
    return VeltranoZuBundleInfoHelper::appName() + " - " + "Exporter";
}

bool CocoaProducer::startProduction(std::shared_ptr<VtMediaLib::Project const> project,
                                    std::shared_ptr<ExporterJobDescription const> job,
                                    ProgressReporter* reporter, EndFunction end) {
    m_exportedFileSize = 0;
    m_endFunction = std::move(end);
    m_progressReporter = reporter;
    m_done = false;
    m_progress = 0;
    // exportFinished and failureReasons look at this flag before the runner, so one left from an
    // earlier production would make this one count as failed.
    m_missingExporter = false;
    if (m_progressReporter)
        m_progressReporter->show();
    m_project = std::move(project);
    m_jobDescription = std::move(job);

    std::string const executable = exporterExecutablePath();
    QFileInfo const program(QString::fromStdString(executable));
    bool const runnable = !executable.empty() && program.isFile() && program.isExecutable();
    // Each production gets a new runner, and none when the program cannot run. failureReasons
    // relies on that null to tell a missing program from missing settings.
    m_runner = runnable ? std::make_shared<VtRenderLib::QTVtExporterRunner>(m_project, executable) : nullptr;
    if (!runnable || !m_jobDescription || !m_jobDescription->settings()) {
        // Nothing can run: the production ends from the event loop, as a process's end would.
        VtLog::error("CocoaProducer: cannot produce ",
                     runnable ? std::string("without settings") : "with the missing exporter " + executable);
        // Also set when the program is there but the job or its settings are not.
        m_missingExporter = true;
        std::weak_ptr<ExecutionGuard> const guard = m_executionGuard;
        // Deferring lets startProduction return before the end function is called. The timer's
        // context is the application, which outlives this producer, so the guard has to be checked
        // before this is used.
        QTimer::singleShot(0, QCoreApplication::instance(), [this, guard] {
            if (auto const alive = guard.lock(); alive && alive->isSafe())
                exporterProgressUpdate(true, 1.0, "");
        });
        return true;
    }
    // The editor's exports write where their save panel asked the user to replace a file, or into
    // files of their own. A movie is made only of media that are there: a missing one fails the
    // export, naming it, rather than leaving its clips out of the movie unsaid.
    m_runner->setReplacesExistingFile(true);
    m_runner->setAllowsOfflineMedia(false);
    // The two handler arguments are the same object in two roles: progress and crash.
    m_runner->startExportWithSettings(m_jobDescription->outputPath(), m_jobDescription->settings(), this,
                                      this);
    return true;
}

std::vector<std::string> CocoaProducer::failureReasons() const {
    if (m_missingExporter)
        return {m_runner ? std::string("the export has no settings")
                         : "the exporter program " + exporterExecutablePath() + " is missing"};
    // Reasons are given only for a failed run; a production that is running, succeeded or was
    // cancelled yields an empty list.
    if (!m_runner || m_runner->status() != VtRenderLib::QTVtExporterRunner::kFailed)
        return {};
    return m_runner->failureReasons();
}

void CocoaProducer::cancel() {
    // Dropped before the runner is cancelled, so that an update arriving during or after the
    // cancel stops in mainThreadProgressStep and does not reach the end function.
    m_progressReporter = nullptr;
    if (m_runner && m_runner->isRunning())
        m_runner->cancel();
}

std::string CocoaProducer::destinationPath() const {
    return m_jobDescription ? m_jobDescription->outputPath() : std::string();
}

bool CocoaProducer::isProducing() const {
    return m_runner && m_runner->isRunning();
}

void CocoaProducer::exporterProgressUpdate(bool done, double progress, std::string const&) {
    // The figures travel in members, not in the posted call: a step that runs late shows the
    // latest values, not those of the report that posted it.
    m_done = done;
    m_progress = progress;
    m_statusText =
        Localizer::localizeString("Exporting Movie ...", "Displayed when doing the second pass of exporting");
    // Without a factory or executor, Qt's application object stands in, both for the thread test
    // here and for posting below.
    Executor* const executor = m_objectFactory ? m_objectFactory->executor() : nullptr;
    bool const onMainThread = executor ? executor->isOnMainThread()
                                       : QThread::currentThread() == QCoreApplication::instance()->thread();
    if (onMainThread) {
        mainThreadProgressStep();
        return;
    }
    if (executor) {
        executor->executeOnMainThread([this] { mainThreadProgressStep(); }, m_executionGuard, false);
        return;
    }
    // A weak pointer, so that the queued call does not itself prolong the guard's life.
    std::weak_ptr<ExecutionGuard> const guard = m_executionGuard;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, guard] {
            if (auto const alive = guard.lock(); alive && alive->isSafe())
                mainThreadProgressStep();
        },
        Qt::QueuedConnection);
}

void CocoaProducer::mainThreadProgressStep() {
    // Returns before m_done is looked at, so a production needs a reporter for its end to be
    // passed on as well as its progress.
    if (!m_progressReporter)
        return;
    // The last progress is shown before the end is handled, because the end function may already
    // start another production and reset these members.
    m_progressReporter->setProgress(m_progress, m_statusText);
    if (m_done)
        exportFinished();
}

void CocoaProducer::exportFinished() {
    // Only kSucceeded gives 1. The flag is tested first, since a production that never started has
    // no outcome of its own in the runner.
    int const result =
        !m_missingExporter && m_runner && m_runner->status() == VtRenderLib::QTVtExporterRunner::kSucceeded
            ? 1
            : 0;
    // Empty once the end has been delivered, so a second report marked done changes nothing, not
    // even the measured size.
    if (!m_endFunction)
        return;
    std::error_code error;
    // The error_code overload does not throw; an output that is absent or unreadable counts as 0
    // bytes. Measured before the call below, so the end function can already read
    // exportedFileSize().
    auto const size = std::filesystem::file_size(destinationPath(), error);
    m_exportedFileSize = error ? 0 : static_cast<long long>(size);
    // Called once per production; the exporter may start the next one from inside.
    EndFunction const end = std::move(m_endFunction);
    // A moved-from std::function is left in an unspecified state, so the explicit null is what
    // makes the check above reliable.
    m_endFunction = nullptr;
    // Stays the last statement: a production started from inside has by now replaced the members
    // used above.
    end(result);
}

// Only opens the crash reporter. The production's result is not set here; it comes from the
// runner's status in exportFinished.
void CocoaProducer::exporterCrashUpdate() {
    std::filesystem::path const icon = VtBase::platform::resourcesDirectory() / "images" /
                                       (VeltranoZuBundleInfoHelper::bundleIcon() + ".png");
    VtCrashReport::DefaultCrashResponder responder(
        exporterCrashAppName(), icon.string(), exporterExecResourceName(),
        VeltranoZuBundleInfoHelper::appIDForRedirects(), VeltranoZuBundleInfoHelper::appVersion());
    responder.launchCrashReporter();
}

} // namespace VtEditor
