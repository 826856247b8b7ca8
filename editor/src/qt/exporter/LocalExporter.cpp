/*
 * Carries a local export from the closed save panel to the end handler. exportSaveDialogEnded
 * hands the stored job to the producer, whose callback reaches productionFinished. That runs the
 * post-production step, prepares the outcome sheet and gives the sheet's controller a handler
 * leading to exportFinished. A result of 1 means success throughout.
 */
#include "editor/qt/exporter/LocalExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/qt/exporter/CocoaProducer.h"

#include <QCoreApplication>
#include <QTimer>

namespace VtEditor {

LocalExporter::LocalExporter(std::shared_ptr<ZuMediaLib::ZuProject const> project, CocoaProducer* producer,
                             QWidget* window)
    : Exporter(std::move(project), producer, window) {}

LocalExporter::~LocalExporter() = default;

bool LocalExporter::postProductionStep(std::string const&) {
    return true;
}

void LocalExporter::setJobDescription(ExporterJobDescription const& job) {
    m_jobDescription = std::make_shared<ExporterJobDescription>(job);
}

void LocalExporter::exportSaveDialogCancelled() {
    callEndHandler(false);
}

void LocalExporter::exportSaveDialogEnded() {
    if (!m_jobDescription || !producer())
        return;
    // The callback holds a bare pointer to this exporter, which must therefore live until the
    // production has ended.
    producer()->startProduction(project(), m_jobDescription, progressReporter(),
                                [this](int result) { productionFinished(result); });
}

void LocalExporter::productionFinished(int result) {
    markWorkDone();
    if (progressReporter())
        progressReporter()->hide();
    std::string const destination = producer() ? producer()->destinationPath() : std::string();
    // The step runs only on a produced file and can turn a 1 into a 0. This has to happen before
    // the handler below copies the result and before the kind of sheet is chosen.
    if (result == 1)
        result = postProductionStep(destination) ? 1 : 0;
    m_endedController.setHandler([this, result] { exportFinished(result); });
    m_endedController.setDestinationPath(revealInFinderPath(destination));
    QStringList reasons;
    // A failed post-production step also comes through here, so the reasons listed are those the
    // producer holds.
    if (result != 1 && producer())
        for (std::string const& reason : producer()->failureReasons())
            reasons << QString::fromStdString(reason);
    m_endedController.setFailureReasons(reasons);
    if (result == 1)
        m_endedController.displayPostExportSheetOn(window());
    else
        m_endedController.displayPostFailedExportSheetOn(window());
}

void LocalExporter::exportFinished(int result) {
    callEndHandler(result == 1);
}

} // namespace VtEditor
