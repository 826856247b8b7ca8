// The caption export: all captions of the project written into one SRT or SAMI file chosen in a
// save panel (its accessory view picks the format), in the editor's process, without a production.
// The outcome sheet and the end function follow as for every export. Main thread only.
#pragma once

#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/exporter/Exporter.h"

#include <QPointer>
#include <QWidget>

class QComboBox;

namespace VtEditor {

class CaptionExporter;
class RTFHandler;

class CaptionExportViewController : public QWidget {
public:
    CaptionExportViewController();

    void setExporter(CaptionExporter* exporter) { m_exporter = exporter; }
    void setSavePanel(ExportSavePanel* panel);
    // The pop-up's action: the panel's required type becomes the chosen format's extension.
    void changedFormat(int index);
    void savePanelDidEnd(int returnCode);
    void savePanelEnded();

    QComboBox* formatPopUp() const { return m_formatPopUp; }

private:
    QComboBox* m_formatPopUp;
    CaptionExporter* m_exporter = nullptr;
    QPointer<ExportSavePanel> m_panel;
};

class CaptionExporter : public Exporter {
public:
    CaptionExporter(std::shared_ptr<ZuMediaLib::ZuProject const> project, CocoaProducer* producer,
                    QWidget* window);
    ~CaptionExporter() override;

    using Exporter::beginExport;
    bool beginExport() override;
    std::string usageTrackingShareKey() const override { return ""; }
    void cancelUpload() override {}
    // A caption file counts no usage.
    void reportProductionStats() const override {}

    void setSaveLocation(std::string path) { m_saveLocation = std::move(path); }
    std::string const& saveLocation() const { return m_saveLocation; }
    void captionSaveDialogEnded();
    void captionSaveDialogCancelled();
    void productionFinished(int result);
    void exportFinished(int result);

    // The converter of the caption texts for the file: SAMI mark-up for a ".smi" or ".sami" name in
    // any case (the names the caption library writes as SAMI), plain text otherwise.
    static std::unique_ptr<RTFHandler> handlerForPath(std::string const& path);

    ExportSavePanel* savePanel() const { return m_panel.data(); }
    ExportEndedController& endedController() { return m_endedController; }

private:
    QPointer<ExportSavePanel> m_panel;
    std::string m_saveLocation;
    ExportEndedController m_endedController;
};

} // namespace VtEditor
