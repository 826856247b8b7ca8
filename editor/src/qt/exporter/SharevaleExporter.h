// Shares the open project on the sharing service: checks that the service answers, shows the
// sign-in and title sheet, produces the project into an H.264/AAC MP4 with its XMP metadata in a
// private folder of this export, uploads it (with the table of contents' thumbnails when wanted),
// follows the upload every 0.1 s and shows the video's address and embed code in the share window.
// Everything the export writes is removed when the flow ends. Main thread only.
#pragma once

#include "editor/SharevaleCommunicator/SharevaleCommunicator.h"
#include "editor/qt/exporter/Exporter.h"

#include <QString>
#include <memory>
#include <string>

namespace VtEditor {

class FrameGenerator;
class SharevaleWindowController;
class Timer;

class SharevaleExporter : public Exporter {
public:
    // The project is the generator's.
    SharevaleExporter(std::shared_ptr<FrameGenerator const> frameGenerator, CocoaProducer* producer,
                      QWidget* window);
    ~SharevaleExporter() override;

    using Exporter::beginExport;
    bool beginExport() override;
    std::string usageTrackingShareKey() const override;
    void cancelUpload() override;

    bool initialize();
    void showSharevaleShareDialog();
    bool createTempMetaDataFiles(QString const& title);
    void cleanupTempMetaDataFiles();

    // The sheet's ends.
    void sharevaleShareDialogEnded();
    void sharevaleShareDialogCancelled();
    void sharevaleFinalDialogEnded();

    void productionFinished(bool success);
    void screenProgressTimerFunc();
    void stop(bool uploaded);
    void stopTimer();
    void sharevaleUploadEnded(bool uploaded);

    bool isRunning() const { return m_progressTimer != nullptr; }
    bool logIn(std::u32string const& email, std::u32string const& password);

    SharevaleWindowController* windowController() const { return m_windowController.get(); }
    KryRemoteSdk::SharevaleCommunicator* communicator() const { return m_communicator.get(); }
    QString metadataFilePath() const { return m_metadataFilePath; }
    QString thumbnailFilePath() const { return m_thumbnailFilePath; }
    // This export's private folder; empty until the title is chosen.
    std::string exportFolder() const { return m_exportFolder; }

    // The upload's fixed identifier.
    static constexpr int kUploadId = 1234;
    // The alerts' object names, by which tests find them.
    static char const* const noConnectionAlertName;
    static char const* const unreadableMovieAlertName;
    static char const* const noLinkAlertName;

private:
    void removeExportFolder();

    std::unique_ptr<SharevaleWindowController> m_windowController;
    std::unique_ptr<KryRemoteSdk::SharevaleCommunicator> m_communicator;
    std::unique_ptr<Timer> m_progressTimer;
    QString m_metadataFilePath;
    QString m_thumbnailFilePath;
    std::shared_ptr<FrameGenerator const> m_frameGenerator;
    std::string m_exportFolder;
};

} // namespace VtEditor
