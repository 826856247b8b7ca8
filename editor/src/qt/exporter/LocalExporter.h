// The export flows whose result is a file on the user's disk: the save panel's controller sets the
// job (output path and settings), the production runs through the producer, an optional
// post-production step follows, and the outcome sheet offers to reveal the result. Main thread only.
#pragma once

#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/exporter/Exporter.h"

#include <memory>

namespace VtEditor {

class ExporterJobDescription;

class LocalExporter : public Exporter {
public:
    LocalExporter(std::shared_ptr<ZuMediaLib::ZuProject const> project, CocoaProducer* producer,
                  QWidget* window);
    ~LocalExporter() override;

    void cancelUpload() override {}
    // What the outcome sheet reveals for the produced path.
    virtual std::string revealInFinderPath(std::string const& path) const { return path; }
    // Work after a successful production; false turns the outcome into a failure.
    virtual bool postProductionStep(std::string const& path);

    // Stores a copy.
    void setJobDescription(ExporterJobDescription const& job);
    std::shared_ptr<ExporterJobDescription> const& jobDescription() const { return m_jobDescription; }

    void exportSaveDialogCancelled();
    // Starts the production of the job set; nothing without one.
    void exportSaveDialogEnded();
    void productionFinished(int result);
    void exportFinished(int result);

    ExportEndedController& endedController() { return m_endedController; }

private:
    ExportEndedController m_endedController;
    std::shared_ptr<ExporterJobDescription> m_jobDescription;
};

} // namespace VtEditor
