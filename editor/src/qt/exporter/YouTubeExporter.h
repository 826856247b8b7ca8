// The video-site share: signs in and takes the video's details in its window, produces the project as
// an H.264 MP4 into a private folder of its own, uploads it with the project's captions (SRT) and shows
// the links. One per share command; the private folder and everything in it go when the flow ends.
// Main thread only; the uploader's callbacks arrive on the main thread.
#pragma once

#include "editor/YouTubeUploader/YouTubeUploader.h"
#include "editor/qt/exporter/Exporter.h"
#include "editor/qt/exporter/YouTubeWindowController.h"
#include "medialib/datatypes/ProjectEditRate.h"

#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace VtEditor {

class CocoaTimer;
class YouTubeExporter;

// The uploader's status handler: hands both ends to the exporter.
class YouTubeStatusNotifier : public YouTubeStatusProtocol {
public:
    // Made only with its parent (not owned).
    YouTubeStatusNotifier() = delete;
    explicit YouTubeStatusNotifier(YouTubeExporter* parent) : m_parentProducer(parent) {}

    void uploadTicketFinishedWithError(std::optional<YouTubeError> const& error) override;
    void authenticationFinishedWithError(std::optional<YouTubeError> const& error) override;

private:
    YouTubeExporter* m_parentProducer;
};

class YouTubeExporter : public Exporter, public YouTubeShareDialogOwner {
public:
    YouTubeExporter(std::shared_ptr<ZuMediaLib::ZuProject const> project, CocoaProducer* producer,
                    QWidget* window);
    ~YouTubeExporter() override;

    using Exporter::beginExport;
    bool beginExport() override;
    std::string usageTrackingShareKey() const override;
    void cancelUpload() override;

    // New uploader and notifier, then the length check; false when the user declines a long video.
    bool initialize();
    void showYouTubeShareDialog();
    void logInWithProfile(QVariantMap const& profile) override;
    void authenticationFinishedWithError(std::optional<YouTubeError> const& error);
    void youTubeShareDialogEnded() override;
    void youTubeShareDialogCancelled() override;
    void productionFinished(bool success);
    void screenProgressTimerFunc();
    // The end of the upload.
    void stop(bool success);
    void youTubeUploadEnded(bool success);
    void youTubeFinalDialogEnded() override;

    bool createTempMetaDataFiles();
    void cleanupTempMetaDataFiles();
    void stopTimer();
    bool isRunning() const { return m_progressTimer != nullptr; }

    // The 15-minute limit in ticks of the rate, in 64 bits.
    static std::uint64_t limitTicks(VtMediaLib::ProjectEditRate::EditRate const& rate);

    YouTubeWindowController* windowController() const { return m_windowController.get(); }
    YouTubeUploader* uploader() const { return m_uploader.get(); }
    std::string const& captionFilePath() const { return m_captionFilePath; }
    std::string const& exportFolder() const { return m_exportFolder; }

    // Object names of the alerts, by which tests find them.
    static char const* const lengthAlertName;
    static char const* const noLinkAlertName;

private:
    struct LaterDelete {
        void operator()(QObject* object) const;
    };
    // Ends the flow once, after the private folder is gone.
    void endFlow(bool success);
    void removeExportFolder();

    std::unique_ptr<YouTubeWindowController, LaterDelete> m_windowController;
    std::unique_ptr<YouTubeUploader> m_uploader;
    std::unique_ptr<YouTubeStatusNotifier> m_statusNotifier;
    std::unique_ptr<CocoaTimer> m_progressTimer;
    std::string m_captionFilePath;
    std::string m_exportFolder;
};

} // namespace VtEditor
