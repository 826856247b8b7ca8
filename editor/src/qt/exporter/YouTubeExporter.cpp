/*
 * Carries a project through sign-in, production to a temporary movie, upload and the final display
 * of links. The window controller reports the user's decisions here, the producer calls
 * productionFinished, and the uploader answers through the status notifier, which leads to stop or
 * to authenticationFinishedWithError. The movie and its captions live in one folder made for the
 * run, and endFlow, cancelUpload and the destructor all remove it. initialize has to come first,
 * as it creates the uploader and the notifier that the later steps use.
 */
#include "editor/qt/exporter/YouTubeExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/UsageTracker.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/core/exporter/MetaDataWriter.h"
#include "editor/qt/application/CocoaRTFHandler.h"
#include "editor/qt/application/CocoaTimer.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/exporter/CocoaProducer.h"
#include "editor/qt/exporter/ShareCredentials.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/MCExporterSettings.h"
#include "medialib/timeline/Timeline.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtlog/Log.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VtEditor {

namespace fs = std::filesystem;

char const* const YouTubeExporter::lengthAlertName = "youTubeLengthAlert";
char const* const YouTubeExporter::noLinkAlertName = "youTubeNoLinkAlert";

namespace {

QString const kUploadingText = "Uploading to YouTube...";

// A new empty file (0600) in the folder, named "<stem>XXXXXX.<extension>" with the X's made unique.
std::string makeTempFile(std::string const& folder, std::string const& stem, std::string const& extension) {
    std::string path = (fs::path(folder) / (stem + "XXXXXX." + extension)).string();
    // mkstemps replaces the X's inside path itself and needs the length of what follows them, dot
    // included: 4 for ".mp4".
    int const fd = ::mkstemps(path.data(), static_cast<int>(extension.size() + 1));
    if (fd < 0) {
        VtLog::error("No temporary file in ", folder, ": ", std::strerror(errno));
        return {};
    }
    ::close(fd);
    return path;
}

// The writers may have made the file anew with the usual mode: it is the user's alone again.
void keepPrivate(std::string const& path) {
    // A file that does not exist is no cause for a warning, so ENOENT is passed over.
    if (!path.empty() && ::chmod(path.c_str(), 0600) != 0 && errno != ENOENT)
        VtLog::warn("Cannot make ", path, " private: ", std::strerror(errno));
}

} // namespace

// The absence of an error is the success: an empty optional becomes stop(true).
void YouTubeStatusNotifier::uploadTicketFinishedWithError(std::optional<YouTubeError> const& error) {
    m_parentProducer->stop(!error);
}

void YouTubeStatusNotifier::authenticationFinishedWithError(std::optional<YouTubeError> const& error) {
    m_parentProducer->authenticationFinishedWithError(error);
}

// deleteLater leaves the deletion to the event loop, so the object may still be on the call stack
// when its owner lets go of it.
void YouTubeExporter::LaterDelete::operator()(QObject* object) const {
    if (object)
        object->deleteLater();
}

YouTubeExporter::YouTubeExporter(std::shared_ptr<ZuMediaLib::ZuProject const> project,
                                 CocoaProducer* producer, QWidget* window)
    : Exporter(std::move(project), producer, window) {}

YouTubeExporter::~YouTubeExporter() {
    // The timer's callback reads m_uploader, so it is stopped before the uploader goes.
    stopTimer();
    // The uploader first: it waits for its worker, which may still report to the notifier.
    m_uploader.reset();
    m_statusNotifier.reset();
    cleanupTempMetaDataFiles();
    // Removed after the uploader has ended, since its worker may be reading the movie in this
    // folder.
    removeExportFolder();
}

std::string YouTubeExporter::usageTrackingShareKey() const {
    return UsageTracker::YouTube;
}

// False means that the user declined at the length warning; no sign-in sheet has been made then.
bool YouTubeExporter::beginExport() {
    if (!initialize())
        return false;
    showYouTubeShareDialog();
    return true;
}

// The result is rounded down to whole ticks: at 30000/1001 it is 27000000 / 1001 = 26973.
std::uint64_t YouTubeExporter::limitTicks(VtMediaLib::ProjectEditRate::EditRate const& rate) {
    // 900 s of ticks: numerator x 900 overflows 32 bits from 4.77 million ticks a second.
    return static_cast<std::uint64_t>(rate.numerator()) * 900u / rate.denominator();
}

bool YouTubeExporter::initialize() {
    // The uploader holds a bare pointer to the notifier, so it is destroyed first here and gets
    // its new handler only after that handler exists.
    m_uploader.reset();
    m_statusNotifier.reset();
    m_uploader = std::make_unique<YouTubeUploader>();
    m_statusNotifier = std::make_unique<YouTubeStatusNotifier>(this);
    m_uploader->setStatusHandler(m_statusNotifier.get());

    std::uint64_t const limit = limitTicks(project()->editRate());
    long long const end = project()->timeline()->endTime();
    // A negative end is caught before the cast, which would turn it into a huge unsigned number
    // and raise the warning. A timeline of exactly the limit passes.
    if (end <= 0 || static_cast<std::uint64_t>(end) <= limit)
        return true;
    QMessageBox alert(window());
    alert.setObjectName(lengthAlertName);
    alert.setIcon(QMessageBox::Warning);
    alert.setText(localizedText("Exceeds Video Limit", "YouTubeError"));
    alert.setInformativeText(localizedText(
        "Your YouTube account must be authorized to upload videos longer than the 15 minute limit.",
        "YouTubeError"));
    QPushButton* const goOn = alert.addButton(localizedText("Continue", ""), QMessageBox::AcceptRole);
    QPushButton* const cancel = alert.addButton(localizedText("Cancel", ""), QMessageBox::RejectRole);
    alert.setDefaultButton(goOn);
    alert.setEscapeButton(cancel);
    prepareAlert(alert);
    alert.exec();
    return alert.clickedButton() == goOn;
}

void YouTubeExporter::showYouTubeShareDialog() {
    m_windowController.reset(new YouTubeWindowController("YouTubeLogin"));
    m_windowController->setParentWindow(window());
    m_windowController->setExporter(this);
    // The preferences supply only the address, so the user still types the password unless an
    // entry from this run is found below.
    QString const user = UserDefaults::standard().stringValue("YT_USER");
    if (!user.isEmpty())
        m_windowController->setEmailAddressValue(user);
    // A sign-in made earlier in this run wins over the remembered one.
    if (std::optional<ShareCredential> const earlier = ShareCredentials::shared().entry("YouTube")) {
        m_windowController->setEmailAddressValue(earlier->login);
        m_windowController->setPasswordValue(earlier->password);
    }
    m_windowController->showSheet();
}

// The answer does not come back from this call but through the notifier, in
// authenticationFinishedWithError.
void YouTubeExporter::logInWithProfile(QVariantMap const& profile) {
    if (m_uploader)
        m_uploader->authenticateWithDictionary(profile);
}

void YouTubeExporter::authenticationFinishedWithError(std::optional<YouTubeError> const& error) {
    if (!m_windowController)
        return;
    if (error)
        m_windowController->authenticationFailed();
    else
        m_windowController->authenticationFinished();
}

// Until production starts, each failure ends the flow here, because no producer callback would
// come to do it.
void YouTubeExporter::youTubeShareDialogEnded() {
    try {
        m_exportFolder = VtBase::platform::PrivateTempFolder::makeRunFolder("youtube-XXXXXX");
    } catch (std::exception const& failure) {
        VtLog::error("No private folder for the YouTube movie: ", failure.what());
        endFlow(false);
        return;
    }
    // The name the user typed becomes the start of the temporary file's name; productionFinished
    // takes the title from the window again, without the random part.
    std::string const path =
        makeTempFile(m_exportFolder, m_windowController->filename().toStdString(), "mp4");
    if (path.empty()) {
        endFlow(false);
        return;
    }
    auto const timeline = project()->timeline();
    auto settings = std::make_shared<VtRenderLib::MCExporterSettings>(
        static_cast<int>(timeline->attributeWidth()->value()),
        static_cast<int>(timeline->attributeHeight()->value()));
    settings->quality = m_windowController->quality();
    settings->common.setShouldRenderData(false);
    auto const job = std::make_shared<ExporterJobDescription>(path, settings);
    // Only a result of 1 counts as success; any other value leads to stop(false).
    producer()->startProduction(project(), job, progressReporter(),
                                [this](int result) { productionFinished(result == 1); });
}

void YouTubeExporter::youTubeShareDialogCancelled() {
    endFlow(false);
}

void YouTubeExporter::productionFinished(bool success) {
    if (!success) {
        stop(false);
        return;
    }
    if (isRunning())
        return;
    // The mode is set again before the upload, while the movie still lies on disk.
    keepPrivate(producer()->destinationPath());
    YouTubeWindowController& window = *m_windowController;
    // The title is the name the user typed, not the temporary file's.
    QVariantMap const profile{{"username", window.emailAddress()},
                              {"password", window.password()},
                              {"title", window.filename() + ".mp4"},
                              {"storePass", window.keychainButton()->isChecked()},
                              {"tags", window.tags()},
                              {"description", window.youTubeDescription()},
                              {"privacy", window.privacySetting()}};
    QVariantMap request{{"profile", profile},
                        {"filePath", QString::fromStdString(producer()->destinationPath())}};
    // Captions are optional: if they cannot be written, the request simply lacks the "captionFile"
    // key and the movie is uploaded without them.
    if (createTempMetaDataFiles() && !m_captionFilePath.empty())
        request.insert("captionFile", QString::fromStdString(m_captionFilePath));
    m_uploader->shareToYoutube(request);
    // Polls the uploader ten times a second; stopTimer ends it from stop, cancelUpload and the
    // destructor.
    m_progressTimer = std::make_unique<CocoaTimer>(
        0.1, [this](Timer*) { screenProgressTimerFunc(); }, nullptr);
    m_progressTimer->start();
    if (progressReporter())
        progressReporter()->setProgress(
            0, localizedText(kUploadingText.toUtf8().constData(), "SharingToYouTube").toStdString());
}

void YouTubeExporter::screenProgressTimerFunc() {
    if (progressReporter() && m_uploader)
        progressReporter()->setProgress(
            m_uploader->progress(),
            localizedText(kUploadingText.toUtf8().constData(), "SharingToYouTube").toStdString());
}

// True only if a complete caption file stands at m_captionFilePath. A failed write removes the
// file and clears the path, so that a partial one is not uploaded.
bool YouTubeExporter::createTempMetaDataFiles() {
    // Drops the file of an earlier attempt before its path is overwritten; otherwise it would stay
    // until the whole folder goes.
    cleanupTempMetaDataFiles();
    if (m_exportFolder.empty())
        return false;
    m_captionFilePath = makeTempFile(m_exportFolder, "captions", "srt");
    if (m_captionFilePath.empty())
        return false;
    CocoaRTFHandler handler;
    MetaDataWriter writer(project(), &handler, nullptr, true);
    bool const written = writer.writeSRT(m_captionFilePath);
    keepPrivate(m_captionFilePath);
    if (!written) {
        std::error_code ignored;
        fs::remove(m_captionFilePath, ignored);
        m_captionFilePath.clear();
    }
    return written;
}

void YouTubeExporter::cleanupTempMetaDataFiles() {
    if (!m_captionFilePath.empty()) {
        std::error_code ignored;
        fs::remove(m_captionFilePath, ignored);
    }
    // An empty path marks that there is nothing to remove, which makes repeated calls harmless.
    m_captionFilePath.clear();
}

void YouTubeExporter::stopTimer() {
    if (m_progressTimer)
        m_progressTimer->stop();
    m_progressTimer.reset();
}

// The common end of production failure and of the upload, good or bad. The timer goes first so
// that no tick brings progress up again after hide.
void YouTubeExporter::stop(bool success) {
    stopTimer();
    // After a successful upload the local movie has served its purpose and is deleted at once,
    // whereas the folder stays until the flow ends. After a failure the uploader is told to give
    // up instead.
    if (success) {
        std::error_code ignored;
        fs::remove(producer()->destinationPath(), ignored);
    } else if (m_uploader) {
        m_uploader->cancelShare();
    }
    if (progressReporter())
        progressReporter()->hide();
    cleanupTempMetaDataFiles();
    youTubeUploadEnded(success);
}

void YouTubeExporter::youTubeUploadEnded(bool success) {
    if (!success) {
        endFlow(false);
        return;
    }
    bool shown = false;
    // The two links are independent, and one of them is enough to open the share window.
    if (!m_uploader->embedLink().isEmpty()) {
        m_windowController->setEmbedStringValue(m_uploader->embedLink());
        shown = true;
    }
    if (!m_uploader->shareLink().isEmpty()) {
        m_windowController->setUrlStringValue(m_uploader->shareLink());
        shown = true;
    }
    if (shown) {
        // The flow stays open while the links are shown; youTubeFinalDialogEnded closes it with
        // success.
        m_windowController->showShareWindow();
        return;
    }
    // The video is on the site, but no link came back to show: say so, and the share has ended.
    QMessageBox alert(window());
    alert.setObjectName(noLinkAlertName);
    alert.setIcon(QMessageBox::Information);
    alert.setText(localizedText("Uploaded to YouTube", "SharingToYouTube"));
    alert.setInformativeText(
        localizedText("YouTube took the video but sent back no link to it.", "SharingToYouTube"));
    QPushButton* const close = alert.addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    alert.setDefaultButton(close);
    prepareAlert(alert);
    alert.exec();
    endFlow(true);
}

void YouTubeExporter::youTubeFinalDialogEnded() {
    endFlow(true);
}

// Unlike stop, this does not call the end handler. With nothing running it only removes the
// folder.
void YouTubeExporter::cancelUpload() {
    if (isRunning()) {
        stopTimer();
        if (m_uploader)
            m_uploader->cancelShare();
        if (progressReporter())
            progressReporter()->hide();
        cleanupTempMetaDataFiles();
    }
    removeExportFolder();
}

void YouTubeExporter::removeExportFolder() {
    if (m_exportFolder.empty())
        return;
    std::error_code error;
    fs::remove_all(m_exportFolder, error);
    if (error)
        VtLog::warn("The temporary folder ", m_exportFolder, " stays: ", error.message());
    // Cleared even when the removal failed, so it is tried and logged once, and later calls return
    // at the top.
    m_exportFolder.clear();
}

// The handler is called last, and no member is touched after it.
void YouTubeExporter::endFlow(bool success) {
    removeExportFolder();
    callEndHandler(success);
}

} // namespace VtEditor
