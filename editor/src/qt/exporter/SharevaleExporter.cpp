/*
 * Runs one export as a chain of callbacks rather than one long call. beginExport() makes the
 * communicator and opens the sheet; the sheet's end creates the folder and metadata and starts
 * production; productionFinished() starts the upload and a timer that polls until it has succeeded
 * or failed. These steps share the communicator, the window controller and the temporary paths,
 * which is why all of them are members. Once the sheet step is reached, a failed step reports
 * false to the end handler, while success is reported when the share window closes, or at once
 * when no link came back.
 */
#include "editor/qt/exporter/SharevaleExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/SharevaleCommunicator/KryWStringCategory.h"
#include "editor/SharevaleCommunicator/SVTempAPI.h"
#include "editor/core/application/UsageTracker.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/core/exporter/MetaDataWriter.h"
#include "editor/core/preview/FrameGenerator.h"
#include "editor/qt/application/CocoaSharevaleRTFHandler.h"
#include "editor/qt/application/CocoaTimer.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/documents/CocoaThumbnailHandler.h"
#include "editor/qt/exporter/CocoaProducer.h"
#include "editor/qt/exporter/ShareCredentials.h"
#include "editor/qt/exporter/SharevaleWindowController.h"
#include "editor/qt/exporter/SimpleExporter.h"
#include "editor/qt/util/FileUtilities.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/MCExporterSettings.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtlog/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace VtEditor {

using KryRemoteSdk::KryWStringCategory::getWString;
using KryRemoteSdk::KryWStringCategory::stringWithWString;

char const* const SharevaleExporter::noConnectionAlertName = "sharevaleNoConnectionAlert";
char const* const SharevaleExporter::unreadableMovieAlertName = "sharevaleUnreadableMovieAlert";
char const* const SharevaleExporter::noLinkAlertName = "sharevaleNoLinkAlert";

namespace {

// An empty path means that no file was made. The error_code overload keeps a failed removal from
// throwing.
void svRemoveFile(QString const& path) {
    if (path.isEmpty())
        return;
    std::error_code ignored;
    std::filesystem::remove(path.toStdString(), ignored);
}

// A modal alert with the sharing errors' texts and the one button "Close".
void svExportAlert(QWidget* parent, char const* name, QString const& title, char const* message) {
    // The title arrives already localized, while the message is a key looked up here. exec()
    // blocks, so the caller's next step waits for the user.
    QMessageBox alert(QMessageBox::Warning, QString(), title, QMessageBox::NoButton, parent);
    alert.setObjectName(name);
    alert.setInformativeText(localizedText(message, "SharevaleErrors"));
    alert.addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    prepareAlert(alert);
    alert.exec();
}

QString svLocalizedTitle(QString const& key) {
    QByteArray const bytes = key.toUtf8();
    return localizedText(bytes.constData(), "SharevaleErrors");
}

} // namespace

// The base class is initialized before the member, so the generator is still there when its
// project is read and is moved only afterwards. A null generator gives a null project.
SharevaleExporter::SharevaleExporter(std::shared_ptr<FrameGenerator const> frameGenerator,
                                     CocoaProducer* producer, QWidget* window)
    : Exporter(frameGenerator ? frameGenerator->project() : nullptr, producer, window),
      m_frameGenerator(std::move(frameGenerator)) {}

// The timer goes first, since its callback uses the communicator. The files and the folder go
// last, because an upload may still be reading them until the communicator is gone.
SharevaleExporter::~SharevaleExporter() {
    stopTimer();
    m_windowController.reset();
    // Waits for a running upload thread to stop before its file goes.
    m_communicator.reset();
    cleanupTempMetaDataFiles();
    removeExportFolder();
}

std::string SharevaleExporter::usageTrackingShareKey() const {
    return UsageTracker::Sharevale;
}

// True means that the outcome will follow through the end handler; false means that the
// communicator could not be initialized and only the alert is left on screen.
bool SharevaleExporter::beginExport() {
    if (initialize()) {
        showSharevaleShareDialog();
        return true;
    }
    KryRemoteSdk::SharevaleCommunicator::ErrorTexts const lost =
        KryRemoteSdk::SharevaleCommunicator::errorTexts(30001);
    // open() returns at once, so the alert must outlive this method: it lives on the heap and
    // deletes itself on closing.
    auto* alert = new QMessageBox(QMessageBox::Warning, QString(), svLocalizedTitle(lost.title),
                                  QMessageBox::NoButton, window());
    alert->setObjectName(noConnectionAlertName);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setInformativeText(localizedText("Check your internet connection.", "SharevaleErrors"));
    alert->addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    prepareAlert(*alert);
    alert->open();
    return false;
}

bool SharevaleExporter::initialize() {
    m_communicator = std::make_unique<KryRemoteSdk::SharevaleCommunicator>(new KryRemoteSdk::SVTempAPI());
    return m_communicator->initializeWithProgramKeys();
}

void SharevaleExporter::showSharevaleShareDialog() {
    m_windowController = SharevaleWindowController::initWithNibNamed("SharevaleLogin", window());
    if (!m_windowController) {
        VtLog::error("SharevaleExporter: the sign-in sheet could not be made");
        performLater([this] { callEndHandler(false); });
        return;
    }
    // The exporter must be set before showSheet(), which may sign in at once and does so through
    // this pointer. Setting it can also fill the fields from the keychain.
    m_windowController->setExporter(this);
    m_windowController->setCanCreateTOC(SimpleExporter::projectHasTableOfContents(project()));
    UserDefaults& defaults = UserDefaults::standard();
    // Later sources win: the remembered e-mail address overwrites what setExporter() filled in,
    // and a stored credential then overwrites both address and password. With both fields filled,
    // showSheet() tries to sign in without waiting for a click.
    if (defaults.object("SV_EMAIL").isValid())
        m_windowController->setEmailAddressValue(defaults.stringValue("SV_EMAIL"));
    if (std::optional<ShareCredential> const stored = ShareCredentials::shared().entry("Sharevale")) {
        m_windowController->setEmailAddressValue(stored->login);
        m_windowController->setPasswordValue(stored->password);
    }
    m_windowController->showSheet();
}

bool SharevaleExporter::logIn(std::u32string const& email, std::u32string const& password) {
    return m_communicator && m_communicator->logIn(email, password);
}

// Puts the XMP file and, when a table of contents is wanted, the thumbnail picture into the export
// folder, which the caller therefore makes first. Returns false with both paths empty if there is
// no XMP path or writing fails.
bool SharevaleExporter::createTempMetaDataFiles(QString const& title) {
    cleanupTempMetaDataFiles();
    bool const withTOC = m_windowController ? m_windowController->shouldCreateTOCfromMarkers() : true;
    QString const folder = QString::fromStdString(m_exportFolder);
    m_metadataFilePath = tempFilePathWithTemplate("MetaDataXXXX", "xmp", folder);
    if (m_metadataFilePath.isEmpty())
        return false;
    CocoaSharevaleRTFHandler rtfHandler;
    CocoaThumbnailHandler thumbnailHandler(m_frameGenerator, nullptr);
    std::string thumbnailReference;
    if (withTOC) {
        m_thumbnailFilePath = tempFilePathWithTemplate("thumbnailsXXXX", "jpg", folder);
        // A missing thumbnail path is not fatal: the reference stays empty and the XMP is still
        // written. The reference is the bare file name without the folder; the picture itself
        // travels later as a supporting file of the upload.
        if (!m_thumbnailFilePath.isEmpty()) {
            thumbnailReference = QFileInfo(m_thumbnailFilePath).fileName().toStdString();
            thumbnailHandler.setFilename(m_thumbnailFilePath.toStdString());
        }
    }
    MetaDataWriter writer(project(), &rtfHandler, &thumbnailHandler, withTOC);
    bool const written =
        writer.writeXMP(title.toStdString(), m_metadataFilePath.toStdString(), thumbnailReference, true);
    if (!written)
        cleanupTempMetaDataFiles();
    return written;
}

// Clearing the paths makes a second call do nothing. It also carries meaning: an empty thumbnail
// path tells productionFinished() that there is no supporting file.
void SharevaleExporter::cleanupTempMetaDataFiles() {
    svRemoveFile(m_metadataFilePath);
    m_metadataFilePath.clear();
    svRemoveFile(m_thumbnailFilePath);
    m_thumbnailFilePath.clear();
}

void SharevaleExporter::removeExportFolder() {
    if (m_exportFolder.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_exportFolder, error);
    if (error)
        VtLog::error("SharevaleExporter: the folder ", m_exportFolder, " was not removed: ", error.message());
    m_exportFolder.clear();
}

void SharevaleExporter::sharevaleShareDialogEnded() {
    if (!m_windowController)
        return;
    QString const name = m_windowController->filename();
    // A typed title of Holiday gives Holiday.mp4, used both as the file name and as the XMP title.
    // share() lets through only titles without a slash, so the name stays a single path component
    // inside the folder.
    QString const title = QString("%1.mp4").arg(name);
    // The movie goes into a folder of this export's own, made with its final name and only for this
    // user, so the uploaded title stays the typed one.
    removeExportFolder();
    std::string outputPath;
    try {
        m_exportFolder = VtBase::platform::PrivateTempFolder::makeRunFolder("sharevaleXXXXXX");
        outputPath = (std::filesystem::path(m_exportFolder) / title.toStdString()).string();
        // O_EXCL makes the call fail if the name already exists, and mode 0600 gives the file to
        // this user alone. The descriptor is closed at once, because the producer gets the path
        // and not the open file.
        int const fd = ::open(outputPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0)
            throw std::runtime_error(std::string("cannot make ") + outputPath + ": " + std::strerror(errno));
        ::close(fd);
    } catch (std::exception const& failure) {
        VtLog::error("SharevaleExporter: no private folder for the movie: ", failure.what());
        svExportAlert(window(), unreadableMovieAlertName,
                      svLocalizedTitle(KryRemoteSdk::SharevaleCommunicator::errorTexts(0).title),
                      "An error occurred during the upload process.");
        callEndHandler(false);
        return;
    }
    bool const metadataMade = createTempMetaDataFiles(title);
    int const quality = m_windowController->quality();
    auto const timeline = project() ? project()->timeline() : nullptr;
    int const width = timeline ? static_cast<int>(timeline->attributeWidth()->value()) : 0;
    int const height = timeline ? static_cast<int>(timeline->attributeHeight()->value()) : 0;
    auto settings = std::make_shared<VtRenderLib::MCExporterSettings>(width, height);
    settings->quality = quality;
    settings->common.setShouldRenderData(false);
    settings->common.setForceKeyframesAtTOCEntries(true);
    // Failed metadata does not stop the export: the movie is then produced without XMP. Otherwise
    // the whole file is read into the settings, byte for byte.
    if (metadataMade && !m_metadataFilePath.isEmpty()) {
        std::ifstream in(m_metadataFilePath.toStdString(), std::ios::binary);
        VtRenderLib::PlistData xmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        settings->common.setXmpData(std::move(xmp));
    }
    auto job = std::make_shared<ExporterJobDescription>(outputPath, settings);
    // The quality is remembered only now, when production is about to start. It becomes the value
    // that the next sheet opens with and that its Reset button returns to.
    VeltranoZuPrefs::sharedPrefs().setExportQualitySliderValue(quality);
    producer()->startProduction(project(), job, progressReporter(),
                                [this](int result) { productionFinished(result == 1); });
}

void SharevaleExporter::sharevaleShareDialogCancelled() {
    callEndHandler(false);
}

void SharevaleExporter::sharevaleFinalDialogEnded() {
    callEndHandler(true);
}

void SharevaleExporter::productionFinished(bool success) {
    bool started = false;
    if (success && !m_progressTimer) {
        std::u32string const path = getWString(QString::fromStdString(producer()->destinationPath()));
        std::vector<std::u32string> supporting;
        if (!m_thumbnailFilePath.isEmpty())
            supporting.push_back(getWString(m_thumbnailFilePath));
        try {
            started = m_communicator &&
                      m_communicator->uploadFile(path, supporting.empty() ? nullptr : &supporting);
        } catch (std::runtime_error const& failure) {
            // The produced movie cannot be read: the user is told, and the flow ends.
            VtLog::error("SharevaleExporter: the produced movie cannot be uploaded: ", failure.what());
            svExportAlert(window(), unreadableMovieAlertName,
                          svLocalizedTitle(KryRemoteSdk::SharevaleCommunicator::errorTexts(0).title),
                          "The produced movie could not be read for the upload.");
        }
        if (started) {
            m_progressTimer = std::make_unique<CocoaTimer>(
                0.1, [this](Timer*) { screenProgressTimerFunc(); }, nullptr);
            m_progressTimer->start();
            if (progressReporter())
                progressReporter()->setProgress(0.0, "Uploading to Sharevale...");
        }
    }
    // One exit for a failed production, a refused upload and an unreadable movie. stop(false)
    // cleans up but does not report, so the end handler is called here.
    if (!success || !started) {
        stop(false);
        callEndHandler(false);
    }
}

void SharevaleExporter::screenProgressTimerFunc() {
    if (!m_communicator)
        return;
    float percent = 0;
    int const status = m_communicator->getUploadStatus(kUploadId, &percent);
    // The communicator gives percent and the reporter takes a fraction: 45 becomes 0.45.
    if (progressReporter())
        progressReporter()->setProgress(
            percent / 100.0,
            localizedText("Sharing your video to www.sharevale.com...", "SharingToSharevale").toStdString());
    // 1 means uploaded and 2 failed; with any other status the timer goes on polling. A successful
    // stop() sees to the report itself, through the share window or the alert without a link, so
    // only the failure is reported here.
    if (status == 1) {
        stop(true);
    } else if (status == 2) {
        stop(false);
        callEndHandler(false);
    }
}

// Ends the upload phase either way, stopping the timer first so that no further poll comes. After
// success the local movie is no longer needed and goes; otherwise the upload is cancelled and the
// movie stays until the export folder is removed.
void SharevaleExporter::stop(bool uploaded) {
    stopTimer();
    if (uploaded)
        svRemoveFile(QString::fromStdString(producer()->destinationPath()));
    else if (m_communicator)
        m_communicator->cancelUpload(kUploadId);
    if (progressReporter())
        progressReporter()->hide();
    sharevaleUploadEnded(uploaded);
}

void SharevaleExporter::stopTimer() {
    if (!m_progressTimer)
        return;
    m_progressTimer->stop();
    m_progressTimer.reset();
}

void SharevaleExporter::sharevaleUploadEnded(bool uploaded) {
    cleanupTempMetaDataFiles();
    if (!uploaded)
        return;
    std::u32string const embed =
        m_communicator ? m_communicator->getEmbedStringFromID(kUploadId) : std::u32string();
    if (!embed.empty() && m_windowController) {
        m_windowController->setEmbedStringValue(stringWithWString(embed));
        std::u32string const url = m_communicator->getURLStringFromID(kUploadId);
        if (!url.empty()) {
            m_windowController->setUrlStringValue(stringWithWString(url));
            // The folder goes before the window appears, since the window may stay open for long
            // and needs only the two texts.
            removeExportFolder();
            m_windowController->showShareWindow();
            return;
        }
    }
    // The video is up, but the service gave no link to show: the user is told, and the share counts.
    removeExportFolder();
    svExportAlert(window(), noLinkAlertName, localizedText("Your video was uploaded.", "SharevaleErrors"),
                  "No link to it came back from www.sharevale.com.");
    callEndHandler(true);
}

// Works only while an upload is being followed; before that there is no timer and the call does
// nothing.
void SharevaleExporter::cancelUpload() {
    if (m_progressTimer)
        stop(false);
}

} // namespace VtEditor
