/*
 * Takes a project through a chain of callbacks: share dialog, movie rendering, packaging, upload
 * and a closing dialog. The dialog's end starts the rendering into a private folder, and the
 * producer's result leads to productionFinished, which writes the package and hands it to the
 * plug-in. From then on a timer polls the upload's progress until it is complete. Failures after
 * the dialog go through stop(false), while success reaches the end handler only once the closing
 * dialog has ended. The folder and the timer are the shared state that marks how far the flow has
 * come.
 */
#include "editor/qt/exporter/PelluxExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/core/exporter/MetaDataWriter.h"
#include "editor/qt/application/CocoaSharevaleRTFHandler.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/exporter/CocoaProducer.h"
#include "editor/qt/exporter/PelluxOutputManager.h"
#include "editor/qt/exporter/PelluxPluginXmlDataContext.h"
#include "editor/qt/exporter/PelluxWindowController.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/MCExporterSettings.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtlog/Log.h"

#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace fs = std::filesystem;

namespace VtEditor {

char const* const PelluxExporter::packageFailedAlertName = "pelluxPackageFailedAlert";

// The export's own private folder; it goes with the last holder (the flow, or the upload's thread).
class PelluxExporter::ExportFolder {
public:
    ExportFolder() : m_path(VtBase::platform::PrivateTempFolder::makeRunFolder("pelluxXXXXXX")) {}
    ~ExportFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor; it
        // is only logged.
        std::error_code error;
        fs::remove_all(m_path, error);
        if (error)
            VtLog::warn("The export folder ", m_path, " was not removed: ", error.message());
    }
    // A copy would remove the same folder a second time, possibly while the other holder still
    // uses it.
    ExportFolder(ExportFolder const&) = delete;
    ExportFolder& operator=(ExportFolder const&) = delete;

    std::string const& path() const { return m_path; }
    // A new empty file (0600) from the template and extension; empty when it cannot be made.
    std::string makeFile(std::string const& stem, std::string const& extension) const {
        std::string name = (fs::path(m_path) / (stem + "XXXXXX." + extension)).string();
        // mkstemps replaces the six X in place, so name holds the real path afterwards. The suffix
        // length counts the dot: "mp4" gives 4.
        int const fd = ::mkstemps(name.data(), int(extension.size() + 1));
        if (fd < 0)
            return {};
        ::close(fd);
        return name;
    }

private:
    std::string m_path;
};

// Without a given output manager the provided one is used. It may still be null, which is why the
// later steps test it.
PelluxExporter::PelluxExporter(std::shared_ptr<ZuMediaLib::ZuProject const> project, CocoaProducer* producer,
                               QWidget* window, PelluxOutputManager* outputManager)
    : Exporter(std::move(project), producer, window),
      m_outputManager(outputManager ? outputManager : PelluxOutputManager::providedManager()) {}

// The timer's callback holds this, so the timer goes first. deleteLater keeps the dialog alive
// until the event loop runs, so it is detached from the exporter before that.
PelluxExporter::~PelluxExporter() {
    stopTimer();
    if (m_dialog) {
        m_dialog->setExporter(nullptr);
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}

std::string PelluxExporter::exportFolder() const {
    return m_folder ? m_folder->path() : std::string();
}

// The rate is ticks per second as a fraction, so the result is ticks x 1000 x denominator /
// numerator, rounded down: 300 ticks at 30000/1001 give 10010 ms. A zero or negative argument
// gives 0, which also rules out a division by zero.
std::uint32_t PelluxExporter::durationInMilliseconds(long long ticks, long long rateNumerator,
                                                     long long rateDenominator) {
    if (ticks <= 0 || rateNumerator <= 0 || rateDenominator <= 0)
        return 0;
    // In 128 bits: ticks x 1000 x den stays exact for any timeline.
    __int128 const ms = __int128(ticks) * 1000 * rateDenominator / rateNumerator;
    // A longer duration stays at the largest 32-bit value instead of wrapping round to a short
    // one.
    return std::uint32_t(std::min<__int128>(ms, std::numeric_limits<std::uint32_t>::max()));
}

// Tries the plug-in's own notation first, then fixed patterns, Qt's standard formats and finally
// bare dates; the first valid reading wins. Empty or unreadable text gives an invalid QDateTime,
// which the caller has to test.
QDateTime PelluxExporter::parseNaturalLanguageDate(QString const& text) {
    QString const trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (QDateTime const written = PelluxPluginXmlDataContext::dateFromText(trimmed); written.isValid())
        return written;
    // The order of the slashed patterns settles ambiguous dates: 03/04/2024 10:00:00 is read as 4
    // March, month first.
    for (char const* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss",
                               "yyyy/MM/dd HH:mm:ss", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy h:mm AP",
                               "d MMMM yyyy HH:mm", "MMMM d, yyyy HH:mm", "MMMM d, yyyy h:mm AP"})
        if (QDateTime const time = QDateTime::fromString(trimmed, format); time.isValid())
            return time;
    for (Qt::DateFormat const format : {Qt::ISODate, Qt::RFC2822Date, Qt::TextDate})
        if (QDateTime const time = QDateTime::fromString(trimmed, format); time.isValid())
            return time;
    // A bare date that gets this far becomes midnight local time: 12/31/2024 gives 31 December
    // 2024, 00:00.
    for (char const* format : {"yyyy-MM-dd", "MM/dd/yyyy", "MMMM d, yyyy", "d MMMM yyyy"})
        if (QDate const day = QDate::fromString(trimmed, format); day.isValid())
            return QDateTime(day, QTime(0, 0));
    return {};
}

// True means only that the dialog was shown; rendering starts later, from pelluxShareDialogEnded.
bool PelluxExporter::beginExport() {
    return showPelluxShareDialog();
}

bool PelluxExporter::showPelluxShareDialog() {
    if (!m_outputManager || !m_outputManager->viewController() || !m_outputManager->pelluxPluginView()) {
        VtLog::warn("The lecture server's sharing plug-in is not installed: nothing to share with.");
        return false;
    }
    m_dialog = new PelluxWindowController(m_outputManager, window());
    m_dialog->setExporter(this);
    auto const timeline = project() ? project()->timeline() : nullptr;
    // A missing attribute gives nullopt, so the dialog keeps its own text; an attribute that is
    // present but empty does replace it.
    auto const metaData = [&timeline](char const* name) -> std::optional<QString> {
        if (!timeline || !timeline->metaDataPtr())
            return std::nullopt;
        auto const attribute = timeline->metaDataAttribute(name);
        if (!attribute)
            return std::nullopt;
        return QString::fromStdString(attribute->value());
    };
    if (auto const description = metaData("description"))
        m_dialog->setDescription(*description);
    if (auto const title = metaData("title"))
        m_dialog->setTitle(*title);
    if (auto const recorded = metaData("recordingdatetime"))
        m_recordingDate = parseNaturalLanguageDate(*recorded);
    // Covers both a missing and an unreadable recording time. The package and the capture
    // information later use this date, so it must be valid by then.
    if (!m_recordingDate.isValid())
        m_recordingDate = QDateTime::currentDateTime();
    m_dialog->setParentWindow(window());
    m_dialog->setPvc(m_outputManager->viewController());
    m_dialog->showSheet();
    return true;
}

void PelluxExporter::pelluxShareDialogEnded() {
    if (hasEnded() || !producer())
        return;
    try {
        m_folder = std::make_shared<ExportFolder>();
    } catch (std::exception const& failure) {
        VtLog::error("No private folder for the lecture-server export: ", failure.what());
        stop(false);
        return;
    }
    std::string const moviePath = m_folder->makeFile("presentation", "mp4");
    auto const timeline = project() ? project()->timeline() : nullptr;
    // makeFile reports failure by an empty path, and without a timeline there is no image size to
    // render at.
    if (moviePath.empty() || !timeline) {
        stop(false);
        return;
    }
    int const width = int(timeline->attributeWidth()->value());
    int const height = int(timeline->attributeHeight()->value());
    auto settings = std::make_shared<VtRenderLib::MCExporterSettings>(width, height);
    settings->quality = 50;
    settings->common.setShouldRenderData(false);
    auto const job = std::make_shared<ExporterJobDescription>(moviePath, settings);
    // Only result 1 counts as success. The callback holds a bare this, so the exporter must still
    // be alive when it runs.
    producer()->startProduction(project(), job, progressReporter(),
                                [this](int result) { productionFinished(result == 1); });
}

// Goes straight to the end handler, bypassing stop(), so neither the timer nor the progress
// display is touched.
void PelluxExporter::pelluxShareDialogCancelled() {
    callEndHandler(false);
}

void PelluxExporter::productionFinished(bool success) {
    if (hasEnded())
        return;
    if (!success) {
        stop(false);
        return;
    }
    // An existing timer means that the upload is already under way, so a repeated success report
    // does not package and send again.
    if (m_uploadTimer)
        return;
    std::string const moviePath = producer()->destinationPath();
    if (!m_outputManager || !m_folder) {
        stop(false);
        return;
    }
    // Either path may come back empty. The package is indispensable and its path is tested before
    // the commit; the XMP file is optional, and without it the presentation simply goes out with
    // no XMP attached.
    m_packagePath = m_folder->makeFile("presentation", "pellux");
    std::string const xmpPath = m_folder->makeFile("temp", "xmp");
    QUrl const packageUrl = QUrl::fromLocalFile(QString::fromStdString(m_packagePath));
    KrySharing::KrySharingCaptureInfo captureInfo;
    captureInfo.setFileURL(packageUrl);
    captureInfo.setCreationDate(m_recordingDate);
    captureInfo.setTitle(m_dialog->filename());

    auto const timeline = project()->timeline();
    auto const rate = project()->editRate();
    // The end time counts in units of the edit rate; the package wants milliseconds.
    std::uint32_t const duration =
        durationInMilliseconds(timeline->endTime(), rate.numerator(), rate.denominator());
    if (!xmpPath.empty()) {
        CocoaSharevaleRTFHandler rtfHandler;
        MetaDataWriter(project(), &rtfHandler, nullptr, true).writeXMP(m_packagePath, xmpPath, "", false);
    }
    PelluxPresentation presentation;
    presentation.addScreenRecordingFile(QUrl::fromLocalFile(QString::fromStdString(moviePath)), duration,
                                        float(timeline->attributeWidth()->value()),
                                        float(timeline->attributeHeight()->value()));
    if (!xmpPath.empty())
        presentation.setXMPFileWithPath(QUrl::fromLocalFile(QString::fromStdString(xmpPath)));
    presentation.setStartTime(m_recordingDate);
    // The trim range spans the whole recording, from 0 to the same duration given to the movie
    // file.
    presentation.setStartTrimTime(0);
    presentation.setEndTrimTime(duration);
    presentation.setTitle(m_dialog->filename());
    presentation.setDescription(m_dialog->description());
    PelluxPluginXmlDataContext context(packageUrl);
    context.setPresentation(presentation);
    // A package that is not on disk must not go to the server as if it were.
    if (m_packagePath.empty() || !context.commit()) {
        // The alert below blocks in exec(), so the progress display is hidden first rather than
        // left to stop().
        if (progressReporter())
            progressReporter()->hide();
        QMessageBox alert(
            QMessageBox::Warning, QString(),
            localizedText("The presentation could not be prepared for the lecture server.", "Pellux"),
            QMessageBox::NoButton, window());
        alert.setObjectName(packageFailedAlertName);
        alert.setInformativeText(localizedText("Its package file could not be written.", "Pellux"));
        alert.addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
        prepareAlert(alert);
        alert.exec();
        // Runs only after the user has closed the alert, so the end handler is not called while it
        // is still open.
        stop(false);
        return;
    }

    std::shared_ptr<KrySharing::KrySharingProgressDelegateProtocol> reports = m_outputManager->beginUpload();
    KrySharing::KrySharingShareHandlerProtocol* const handler =
        m_outputManager->pluginManager().shareHandlerForIdentifier(PelluxOutputManager::bundleID());
    KrySharing::KrySharingProfilePtr const profile =
        m_outputManager->viewController() ? m_outputManager->viewController()->profile() : nullptr;
    // The upload's thread holds the folder until the plug-in is done with its files.
    std::shared_ptr<ExportFolder> folder = m_folder;
    // Without the plug-in's share handler nothing would ever report: the flow ends here.
    if (!m_outputManager->shareManager().shareCapture(
            captureInfo, handler, profile, [folder = std::move(folder)]() mutable { folder.reset(); },
            std::move(reports))) {
        stop(false);
        return;
    }
    // Created only after the share was accepted, because the timer's existence is what isRunning()
    // reports.
    m_uploadTimer = std::make_unique<QTimer>();
    m_uploadTimer->setInterval(100);
    QObject::connect(m_uploadTimer.get(), &QTimer::timeout, [this] { screenProgressTimerFunc(); });
    m_uploadTimer->start();
    if (progressReporter())
        progressReporter()->setProgress(0, "Uploading to Pellux...");
}

// True during the upload only; while the movie is still rendering it is false.
bool PelluxExporter::isRunning() const {
    return m_uploadTimer != nullptr;
}

void PelluxExporter::screenProgressTimerFunc() {
    if (!m_outputManager)
        return;
    std::string const text = localizedText("Sharing to Pellux...", "SharingToPellux").toStdString();
    float const progress = m_outputManager->shareProgress();
    if (progressReporter())
        progressReporter()->setProgress(progress, text);
    // Full progress means that the upload is over, not that it worked; the outcome is asked for
    // separately.
    if (progress >= 1.0f)
        stop(m_outputManager->shareSuccess());
}

// The common way out for failures at any stage and for a finished upload; stopTimer() does nothing
// when no upload was started. Polling and the progress display end before the outcome is passed
// on, so they do not run on behind the closing dialog.
void PelluxExporter::stop(bool success) {
    stopTimer();
    if (progressReporter())
        progressReporter()->hide();
    pelluxUploadEnded(success);
}

void PelluxExporter::stopTimer() {
    if (!m_uploadTimer)
        return;
    m_uploadTimer->stop();
    // Dropping the timer, not just stopping it, is what turns isRunning() false.
    m_uploadTimer.reset();
}

void PelluxExporter::cancelUpload() {
    if (!isRunning())
        return;
    // Polling stops before the abort, so no later tick takes the aborted upload's progress for a
    // result.
    stopTimer();
    if (m_outputManager)
        m_outputManager->abortUpload();
}

// On success the end handler is not called yet: the closing dialog is shown, and its end calls it.
// If the dialog or the output manager is gone, there is nothing to show and the export ends as
// failed, even after a successful upload.
void PelluxExporter::pelluxUploadEnded(bool success) {
    if (!success || !m_dialog || !m_outputManager) {
        callEndHandler(false);
        return;
    }
    m_dialog->shareFinished(true, m_outputManager->finishMsg());
    m_dialog->showShareWindow();
}

void PelluxExporter::pelluxFinalDialogEnded() {
    callEndHandler(true);
}

} // namespace VtEditor
