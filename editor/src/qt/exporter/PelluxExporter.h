// Publishes a project to the lecture server: asks for a title and a description in the share dialog
// (with the plug-in's sign-in view), produces an H.264/AAC MP4 of the canvas size, writes the XMP
// metadata and the presentation package beside it, hands the package to the lecture server's sharing
// plug-in through the output manager, follows the plug-in's progress every 0.1 s and shows its finish
// message in a last sheet. The files live in a private folder of this export (0700, each file 0600),
// removed when the flow is over and the plug-in's upload thread has returned. Main thread only.
#pragma once

#include "editor/qt/exporter/Exporter.h"
#include "editor/qt/exporter/PelluxWindowController.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

class QTimer;

namespace VtEditor {

class PelluxOutputManager;

class PelluxExporter : public Exporter {
public:
    // Without an output manager the application's (the delegate's) is asked for.
    PelluxExporter(std::shared_ptr<ZuMediaLib::ZuProject const> project, CocoaProducer* producer,
                   QWidget* window, PelluxOutputManager* outputManager = nullptr);
    ~PelluxExporter() override;

    using Exporter::beginExport;
    // Shows the dialog. Without the plug-in's view there is nothing to sign in with: false, so the
    // flow ends at once.
    bool beginExport() override;
    std::string usageTrackingShareKey() const override { return {}; }
    void cancelUpload() override;
    bool initialize() { return true; }
    bool isRunning() const;

    bool showPelluxShareDialog();
    void pelluxShareDialogEnded();
    void pelluxShareDialogCancelled();
    void productionFinished(bool success);
    void screenProgressTimerFunc();
    void stop(bool success);
    void stopTimer();
    void pelluxUploadEnded(bool success);
    void pelluxFinalDialogEnded();

    // The play length in milliseconds of a timeline of `ticks` at the edit rate num/den, cut toward
    // zero and kept within 32 bits.
    static std::uint32_t durationInMilliseconds(long long ticks, long long rateNumerator,
                                                long long rateDenominator);
    // A recording date written as people write dates ("2010-03-01 09:00:00" and the like); invalid
    // when it does not read.
    static QDateTime parseNaturalLanguageDate(QString const& text);

    PelluxWindowController* dialog() const { return m_dialog.data(); }
    QDateTime const& recordingDate() const { return m_recordingDate; }
    // This export's private folder; empty before the production.
    std::string exportFolder() const;
    std::string packagePath() const { return m_packagePath; }

    static char const* const packageFailedAlertName;

private:
    class ExportFolder;

    PelluxOutputManager* m_outputManager;
    // A child of the window: the window may go first.
    QPointer<PelluxWindowController> m_dialog;
    std::unique_ptr<QTimer> m_uploadTimer;
    QDateTime m_recordingDate;
    std::shared_ptr<ExportFolder> m_folder;
    std::string m_packagePath;
};

} // namespace VtEditor
