#include "export/QTVtExporterRunner.h"

#include "export/ExportProgressBlock.h"
#include "export/Exporter.h"
#include "export/ExporterCrashHandler.h"
#include "export/ExporterSettings.h"
#include "medialib/project/Project.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>

namespace VtRenderLib {

namespace bip = boost::interprocess;

namespace {

// A bare name from the template, its X's replaced by random letters and digits.
std::string uniqueName(std::string nameTemplate) {
    static char const kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    for (char& c : nameTemplate)
        if (c == 'X')
            c = kChars[pick(random)];
    return nameTemplate;
}

} // namespace

// ---- observer ---------------------------------------------------------------------------------

VtExporterObserver::VtExporterObserver(QTVtExporterRunner* parent, std::string const& progressID)
    : m_parent(parent), m_progressID(progressID) {}

VtExporterObserver::~VtExporterObserver() {
    stopPollingForProgress();
}

void VtExporterObserver::startPollingForProgress() {
    stopPollingForProgress();
    m_progressPoller = new QTimer(this);
    m_progressPoller->setInterval(100);
    QObject::connect(m_progressPoller, &QTimer::timeout, this, [this] { updateProgress(); });
    m_progressPoller->start();
}

void VtExporterObserver::stopPollingForProgress() {
    if (!m_progressPoller)
        return;
    m_progressPoller->stop();
    delete m_progressPoller;
    m_progressPoller = nullptr;
}

void VtExporterObserver::updateProgress() {
    ExportProgressBlock block;
    try {
        bip::shared_memory_object memory(bip::open_only, m_progressID.c_str(), bip::read_only);
        // The child creates the block, then sizes it: read between the two, the mapping would have
        // no pages behind it and the read would kill this process with SIGBUS.
        bip::offset_t size = 0;
        if (!memory.get_size(size) || !ExportProgressBlock::fitsIn(size))
            return;
        bip::mapped_region region(memory, bip::read_only, 0, sizeof block);
        if (region.get_size() < sizeof block)
            return;
        std::memcpy(&block, region.get_address(), sizeof block);
    } catch (bip::interprocess_exception const&) {
        // Not created yet, or already removed: the next tick tries again.
        return;
    }
    if (block.done & 1) {
        stopPollingForProgress();
        return;
    }
    m_parent->progressUpdate(block.progress);
}

void VtExporterObserver::taskTerminated(int status, bool crashed) {
    m_parent->taskTerminated(status, crashed);
}

// ---- runner -----------------------------------------------------------------------------------

QTVtExporterRunner::QTVtExporterRunner(std::shared_ptr<VtMediaLib::Project const> project,
                                       std::string exporterPath)
    : m_project(std::move(project)), m_exporterPath(std::move(exporterPath)),
      m_task(std::make_unique<QProcess>()) {}

QTVtExporterRunner::~QTVtExporterRunner() {
    if (m_task && m_task->state() != QProcess::NotRunning) {
        QObject::disconnect(m_task.get(), nullptr, nullptr, nullptr);
        m_task->kill();
        m_task->waitForFinished(5000);
    }
    m_observer.reset();
    m_task.reset();
    deleteTemporaryFiles();
}

QTVtExporterRunner::Outcome QTVtExporterRunner::outcomeForStatus(int status, bool cancelled) {
    int const low = status & 0x7F;
    bool const crash = !cancelled && low != 0 && low != 30 && low != 31 && low != 127;
    RunState state = status == 0 ? kSucceeded : status == 31 ? kCancelledStatus : kFailed;
    return {state, crash};
}

void QTVtExporterRunner::startExportWithSettings(std::string const& outputPath,
                                                 std::shared_ptr<ExporterSettings const> settings,
                                                 ExporterProgressHandler* progressHandler,
                                                 ExporterCrashHandler* crashHandler) {
    m_progressHandler = progressHandler;
    m_crashHandler = crashHandler;

    // Each run has a private folder of its own: a second export or another user can neither
    // replace nor redirect its files, and the end removes only this run's files.
    m_workingFolder = VtBase::platform::PrivateTempFolder::makeRunFolder("Veltrano 2.XXXXXX");
    m_projectFilePath = VtBase::platform::PrivateTempFolder::makeFile(m_workingFolder, "tempXXXXXX");
    {
        std::ofstream out(m_projectFilePath, std::ios::binary | std::ios::trunc);
        m_project->toXML(out);
    }
    m_settingsFilePath = VtBase::platform::PrivateTempFolder::makeFile(m_workingFolder, "tempXXXXXX");
    settings->saveToFile(m_settingsFilePath);
    m_tempOutputPath = VtBase::platform::PrivateTempFolder::makeFile(m_workingFolder, "tempXXXXXX");
    std::string progressID = uniqueName("progressIDXXXXXX");

    unsigned sleepSeconds = 0;
    {
        QSettings defaults(QSettings::IniFormat, QSettings::UserScope, "Veltrano", "Veltrano");
        QVariant value = defaults.value("debugAttachSleepSeconds");
        if (value.isValid())
            sleepSeconds = value.toUInt();
    }
    char sleepText[16];
    std::snprintf(sleepText, sizeof sleepText, "%u", sleepSeconds);

    m_arguments = {"--project",        m_projectFilePath, "--outputFile",       outputPath,
                   "--tempOutputFile", m_tempOutputPath,  "--combinedSettings", m_settingsFilePath};
    if (m_replacesExistingFile)
        m_arguments.push_back("--replaceOutputFile");
    if (m_allowsOfflineMedia)
        m_arguments.push_back("--allowOfflineMedia");
    // The codec plug-ins that are installed go along; a missing one is left out.
    std::filesystem::path resources = VtBase::platform::resourcesDirectory();
    for (char const* name : {"KRDR", "KRYC", "KRY2", "rERarodIredureREDudi"}) {
        std::filesystem::path component = resources / (std::string(name) + ".component");
        std::error_code error;
        if (!resources.empty() && std::filesystem::exists(component, error)) {
            m_arguments.push_back("--component");
            m_arguments.push_back(component.string());
        }
    }
    m_arguments.insert(m_arguments.end(),
                       {"--progressIdentifier", progressID, "--debugAttachSleepSeconds", sleepText});

    m_observer = std::make_unique<VtExporterObserver>(this, progressID);
    QObject::connect(m_task.get(), &QProcess::finished, m_observer.get(),
                     [observer = m_observer.get()](int exitCode, QProcess::ExitStatus exitStatus) {
                         observer->taskTerminated(exitCode, exitStatus == QProcess::CrashExit);
                     });
    QObject::connect(m_task.get(), &QProcess::errorOccurred, m_observer.get(),
                     [observer = m_observer.get(), task = m_task.get()](QProcess::ProcessError error) {
                         // A child that never started has no end to wait for.
                         if (error == QProcess::FailedToStart && task->state() == QProcess::NotRunning)
                             observer->taskTerminated(127, false);
                     });
    QStringList arguments;
    for (auto const& argument : m_arguments)
        arguments << QString::fromStdString(argument);
    // Its standard output is read for why it fails, and passed on; its errors go straight through.
    m_task->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(m_task.get(), &QProcess::readyReadStandardOutput, m_observer.get(),
                     [this] { readOutput(false); });
    m_outputLine.clear();
    m_failureReasons.clear();
    m_runState = kRunning;
    m_observer->startPollingForProgress();
    m_task->start(QString::fromStdString(m_exporterPath), arguments);
}

void QTVtExporterRunner::cancel() {
    m_cancelled = true;
    if (m_task)
        m_task->terminate();
}

bool QTVtExporterRunner::isRunning() const {
    return m_task && m_task->state() != QProcess::NotRunning;
}

void QTVtExporterRunner::progressUpdate(double progress) {
    if (m_progressHandler)
        m_progressHandler->exporterProgressUpdate(false, progress, "");
}

void QTVtExporterRunner::readOutput(bool ended) {
    if (!m_task)
        return;
    QByteArray const read = m_task->readAllStandardOutput();
    m_outputLine.append(read.constData(), std::size_t(read.size()));
    // Each line goes into this process's log: why an export failed stays where its other errors are.
    auto const keep = [this](std::string line) {
        static constexpr std::string_view kError = "error: ";
        static constexpr std::string_view kAdvice = "; nothing was exported";
        if (line.empty())
            return;
        if (!line.starts_with(kError)) {
            VtLog::info("VtExporter: ", line);
            return;
        }
        VtLog::error("VtExporter: ", line);
        line.erase(0, kError.size());
        if (auto const advice = line.find(kAdvice); advice != std::string::npos)
            line.erase(advice);
        if (!line.empty())
            m_failureReasons.push_back(std::move(line));
    };
    for (std::size_t end = m_outputLine.find('\n'); end != std::string::npos; end = m_outputLine.find('\n')) {
        keep(m_outputLine.substr(0, end));
        m_outputLine.erase(0, end + 1);
    }
    if (ended) {
        keep(m_outputLine);
        m_outputLine.clear();
    }
}

void QTVtExporterRunner::taskTerminated(int status, bool crashed) {
    if (m_runState != kRunning)
        return;
    readOutput(true);
    if (m_observer)
        m_observer->stopPollingForProgress();
    deleteTemporaryFiles();
    // A crash reports the signal's number, as the status of a child ended by a signal.
    m_exitStatus = status;
    m_crashed = crashed;
    Outcome outcome = outcomeForStatus(status, m_cancelled);
    // A child that refused the export and said why (a missing media file, a movie already there) ended
    // as it meant to: that is no crash to report.
    if (!crashed && !m_failureReasons.empty())
        outcome.reportCrash = false;
    if (outcome.reportCrash) {
        m_runState = kFailed;
        if (m_crashHandler)
            m_crashHandler->exporterCrashUpdate();
    }
    m_runState = outcome.state;
    if (m_progressHandler)
        m_progressHandler->exporterProgressUpdate(true, 1.0, "");
    m_cancelled = false;
}

void QTVtExporterRunner::deleteTemporaryFiles() {
    std::error_code error;
    for (std::string* path : {&m_projectFilePath, &m_settingsFilePath, &m_tempOutputPath}) {
        if (!path->empty())
            std::filesystem::remove(*path, error);
        path->clear();
    }
    if (!m_workingFolder.empty()) {
        // Only this run's folder; anything the child left in it goes with it.
        std::filesystem::remove_all(m_workingFolder, error);
        m_workingFolder.clear();
    }
}

} // namespace VtRenderLib
