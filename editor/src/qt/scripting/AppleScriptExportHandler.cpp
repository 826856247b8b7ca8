#include "editor/qt/scripting/AppleScriptExportHandler.h"

#include "actionlib/ZuProject.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/CocoaProducer.h"
#include "editor/qt/preview/CanvasResizeWindowController.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "export/QTExporterSettings.h"
#include "export/QTVtExporterRunner.h"
#include "medialib/timeline/Timeline.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <filesystem>

namespace VtEditor {

void AppleScriptExportHandler::exporterProgressUpdate(bool done, double progress,
                                                      std::string const& message) {
    VtLog::info("Export update : ", done ? 1 : 0, ' ', progress, ' ', message);
    if (done)
        m_project->finishedExporting();
}

void AppleScriptExportHandler::exporterCrashUpdate() {
    VtLog::info("Exporter crash update");
}

// ----- the project's side of the export -----------------------------------------------------------

void AppleScriptProject::exportToFile(AppleScriptArguments const& arguments) {
    // One scripted export at a time; the script hears that it must wait.
    if (m_exportHandler)
        throw AppleScriptError(AppleScriptError::Kind::Busy, "the project is already exporting");
    QString const file = arguments.requiredFile("file");
    QFileInfo const movie(file);
    // A folder is no movie file, whatever its name ends in; a name ending in a slash names one.
    if (movie.isDir())
        throw AppleScriptError(AppleScriptError::Kind::CannotWriteFile,
                               (file + " is a folder, not a movie file").toStdString());
    if (file.endsWith('/'))
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               (file + " ends in /, which names a folder, not a movie file").toStdString());
    // The presets write an MP4 file, and players go by the name: one that says another kind is refused.
    QString const extension = movie.suffix().toLower();
    if (extension != "mp4" && extension != "m4v")
        throw AppleScriptError(
            AppleScriptError::Kind::InvalidArgument,
            ("the movie is written as MP4: its name ends in .mp4 or .m4v, not " + movie.fileName())
                .toStdString());
    // A name that is only the extension makes a hidden file the exporter does not write.
    if (movie.completeBaseName().isEmpty())
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               ("the movie's name " + movie.fileName() +
                                " is only an extension: give it a name before it, as movie." + extension)
                                   .toStdString());
    // A movie that cannot be written is refused now, not at the export's end.
    QFileInfo const folder(movie.path());
    if (!folder.isDir())
        throw AppleScriptError(
            AppleScriptError::Kind::CannotWriteFile,
            ("there is no folder " + folder.filePath() + " to write the movie into").toStdString());
    // A colon is no part of a file name a script gives here: it becomes a hyphen.
    QString const output = QDir(movie.path()).filePath(movie.fileName().replace(':', '-'));
    // A movie already there is replaced only when the script says so.
    bool const replacing = arguments.boolean("replacing").value_or(false);
    if (QFileInfo const written(output); !replacing && (written.exists() || written.isSymLink()))
        throw AppleScriptError(
            AppleScriptError::Kind::CannotWriteFile,
            (output + " already exists: give replacing true to replace it, or another file").toStdString());
    {
        // Whether this user can make a file there, tried rather than read off the folder's modes.
        QTemporaryFile probe(QDir(folder.filePath()).filePath(".veltrano-export-XXXXXX"));
        if (!probe.open())
            throw AppleScriptError(AppleScriptError::Kind::CannotWriteFile,
                                   ("the folder " + folder.filePath() + " cannot be written").toStdString());
    }

    std::shared_ptr<VtMediaLib::Timeline const> const timeline = m_project->timeline();
    // The exporter writes no picture of a smaller canvas: said now, instead of its bare status at the end.
    int const canvasWidth = int(std::trunc(timeline->attributeWidth()->value()));
    int const canvasHeight = int(std::trunc(timeline->attributeHeight()->value()));
    if (canvasWidth < CanvasResizeWindowController::kMinimumSide ||
        canvasHeight < CanvasResizeWindowController::kMinimumSide)
        throw AppleScriptError(
            AppleScriptError::Kind::ModelError,
            QString("the canvas is %1 x %2 pixels: a movie needs at least %3 each way (set the "
                    "project's width and height)")
                .arg(canvasWidth)
                .arg(canvasHeight)
                .arg(CanvasResizeWindowController::kMinimumSide)
                .toStdString());

    auto settings = std::make_shared<VtRenderLib::QTExporterSettings>();
    settings->common().setWidth(canvasWidth);
    settings->common().setHeight(canvasHeight);
    std::filesystem::path const resources = VtBase::platform::resourcesDirectory();
    std::filesystem::path const video =
        resources / "ExportSettings/h264.30fps.SinglePass.KFrate150.highQuality.frameReordering";
    std::filesystem::path const audio = resources / "ExportSettings/PCM.32bit.float.44100.stereo";
    std::filesystem::path const post =
        resources / "ExportSettings/MP4VideoPassThroughAACAudio96kb44kHz.plist";
    for (std::filesystem::path const& preset : {video, audio, post})
        if (!std::filesystem::is_regular_file(preset))
            throw AppleScriptError(AppleScriptError::Kind::ModelError,
                                   "the export preset " + preset.string() + " is missing");
    if (!settings->loadVideoSettingsFromFile(video.string()) ||
        !settings->loadAudioSettingsFromFile(audio.string()) ||
        !settings->loadPostProcessSettingsFromExportSessionFile(post.string()))
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "the export presets do not read");
    settings->setDoH264ColorCorrectionHack(VeltranoZuPrefs::sharedPrefs().doH264ColorCorrection());

    ExporterJobDescription const job(output.toStdString(), settings);

    m_exportFile = output;
    m_exportError.clear();
    m_exportHandler = std::make_unique<AppleScriptExportHandler>(this);
    VtLog::info("Created AppleScriptExportHandler");
    m_exporterRunner =
        std::make_shared<VtRenderLib::QTVtExporterRunner>(m_project, CocoaProducer::exporterExecutablePath());
    m_exporterRunner->setReplacesExistingFile(replacing);
    // A movie is made only of media that are there: a missing file fails the export, named in
    // exportError.
    m_exporterRunner->setAllowsOfflineMedia(false);
    m_exporterRunner->startExportWithSettings(job.outputPath(), job.settings(), m_exportHandler.get(),
                                              m_exportHandler.get());
}

int AppleScriptProject::exportStatus() const {
    return m_exporterRunner ? m_exporterRunner->status() : -1;
}

void AppleScriptProject::finishedExporting() {
    VtLog::info("Finished exporting");
    m_exportHandler.reset();
    if (m_exporterRunner && m_exporterRunner->status() == VtRenderLib::QTVtExporterRunner::kFailed) {
        int const status = m_exporterRunner->exitStatus();
        QString const why = m_exporterRunner->crashed()
                                ? QString("the exporter crashed (signal %1)").arg(status)
                            : status == 127 ? QString("the exporter program could not be started")
                                            : QString("the exporter ended with status %1").arg(status);
        m_exportError = why + ": " + m_exportFile + " was not written";
        for (std::string const& reason : m_exporterRunner->failureReasons())
            m_exportError += "; " + QString::fromStdString(reason);
    }
    AppleScriptAnnouncer::shared().changed();
}

} // namespace VtEditor
