/*
 * Writes the project's captions to a file directly in this process. The panel's accessory view
 * keeps the required file type in step with the chosen format and passes the chosen path to the
 * exporter, which writes the file in a queued step. The result, 1 or 0, then goes through the
 * outcome sheet, and closing that sheet calls the end handler. Cancelling the panel calls the end
 * handler with false at once, without a sheet.
 */
#include "editor/qt/exporter/CaptionExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/exporter/MetaDataWriter.h"
#include "editor/qt/application/CocoaRTFHandler.h"
#include "editor/qt/application/CocoaRtfToSamiHandler.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "vtlog/Log.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace VtEditor {

CaptionExportViewController::CaptionExportViewController() : m_formatPopUp(new QComboBox(this)) {
    setObjectName("CaptionExportAccessoryView");
    m_formatPopUp->setObjectName("ibFormatPopUp");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(tr("Format:"), this));
    layout->addWidget(m_formatPopUp);
    layout->addStretch();
    m_formatPopUp->addItem("SRT", "srt");
    m_formatPopUp->addItem("SAMI", "smi");
    m_formatPopUp->setCurrentIndex(0);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the first
    // format reaches the panel through setSavePanel instead.
    connect(m_formatPopUp, &QComboBox::activated, this, [this](int index) { changedFormat(index); });
}

void CaptionExportViewController::setSavePanel(ExportSavePanel* panel) {
    m_panel = panel;
    // Applies the format already selected; otherwise the panel would get no required type from
    // here until the user picked one.
    changedFormat(m_formatPopUp->currentIndex());
}

void CaptionExportViewController::changedFormat(int index) {
    // With the two formats, 0 and 1 pass; -1, the current index of a pop-up without a selection,
    // is refused.
    if (index < 0 || index >= m_formatPopUp->count()) {
        VtLog::error("Sender is NOT of class NSMenuItem");
        return;
    }
    if (m_panel)
        m_panel->setRequiredFileType(m_formatPopUp->itemData(index).toString());
}

void CaptionExportViewController::savePanelDidEnd(int returnCode) {
    if (!m_exporter) {
        VtLog::error("CaptionExportViewController should have an end handler");
        return;
    }
    if (returnCode != ExportSavePanel::kOKButton) {
        m_exporter->captionSaveDialogCancelled();
        return;
    }
    // If the panel is already gone the location is empty, which captionSaveDialogEnded turns into
    // result 0.
    m_exporter->setSaveLocation(m_panel ? m_panel->filename().toStdString() : std::string());
    CaptionExporter* const exporter = m_exporter;
    exporter->performLater([exporter] { exporter->captionSaveDialogEnded(); });
}

void CaptionExportViewController::savePanelEnded() {
    // Writes at once rather than queued, to the location the exporter already holds.
    if (m_exporter)
        m_exporter->captionSaveDialogEnded();
}

CaptionExporter::CaptionExporter(std::shared_ptr<ZuMediaLib::ZuProject const> project,
                                 CocoaProducer* producer, QWidget* window)
    : Exporter(std::move(project), producer, window) {}

CaptionExporter::~CaptionExporter() {
    delete m_panel.data();
}

bool CaptionExporter::beginExport() {
    delete m_panel.data();
    auto* panel = createSavePanel();
    m_panel = panel;
    auto* controller = new CaptionExportViewController();
    controller->setExporter(this);
    panel->setAccessoryView(controller);
    controller->setSavePanel(panel);
    panel->beginSheet([controller](int returnCode) { controller->savePanelDidEnd(returnCode); });
    return true;
}

std::unique_ptr<RTFHandler> CaptionExporter::handlerForPath(std::string const& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can have. "Talk.SMI" gives ".smi" and so SAMI; a name without an
    // extension gets the plain text handler.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".smi" || extension == ".sami")
        return std::make_unique<CocoaRtfToSamiHandler>();
    return std::make_unique<CocoaRTFHandler>();
}

void CaptionExporter::captionSaveDialogEnded() {
    // Declared before the writer, which receives only a raw pointer, so that the handler is
    // destroyed after it.
    std::unique_ptr<RTFHandler> const handler = handlerForPath(m_saveLocation);
    MetaDataWriter writer(project(), handler.get(), nullptr, true);
    // An empty location short-circuits, so writeSRT is not called and the result is 0.
    productionFinished(!m_saveLocation.empty() && writer.writeSRT(m_saveLocation) ? 1 : 0);
}

void CaptionExporter::captionSaveDialogCancelled() {
    callEndHandler(false);
}

void CaptionExporter::productionFinished(int result) {
    markWorkDone();
    // The handler and path must be in place before the sheet opens, because its end uses both.
    // Capturing this is sound since the controller is a member of this exporter.
    m_endedController.setHandler([this, result] { exportFinished(result); });
    m_endedController.setDestinationPath(m_saveLocation);
    if (result == 1)
        m_endedController.displayPostExportSheetOn(window());
    else
        m_endedController.displayPostFailedExportSheetOn(window());
}

void CaptionExporter::exportFinished(int result) {
    callEndHandler(result == 1);
}

} // namespace VtEditor
