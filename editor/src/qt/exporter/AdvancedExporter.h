// The advanced export: the save panel's accessory view picks the output format among the installed
// movie export components and the H.264/AAC MP4 pipeline, with each format's options dialog; the
// format used last is chosen again, and formats of sound alone are offered only when the project has
// sound. Main thread only.
#pragma once

#include "editor/qt/exporter/AdvancedExporterMethod.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/exporter/LocalExporter.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QComboBox;
class QPushButton;

namespace VtEditor {

class AdvancedExporter;

class AdvancedAccessoryViewController : public QWidget {
public:
    explicit AdvancedAccessoryViewController(std::shared_ptr<ZuMediaLib::ZuProject const> project);

    void setExporter(AdvancedExporter* exporter) { m_exporter = exporter; }
    void setParentSavePanel(ExportSavePanel* panel);
    // Lists the formats and selects one (what the view does once loaded).
    void awakeFromNib();

    static std::vector<std::unique_ptr<AdvancedExporterMethod>> availableQuicktimeExporterMethods();
    static bool exporterComponentDescriptionValid(std::uint32_t subtype, std::uint32_t manufacturer);
    static std::vector<std::unique_ptr<AdvancedExporterMethod>> availableExporterMethods();
    void addExporterMethods();
    // The method of the pop-up's item; null for none.
    AdvancedExporterMethod* selectedMethod() const;
    void selectExporterMethod(AdvancedExporterMethod const* method);
    AdvancedExporterMethod* exportMethodWithID(std::uint32_t id) const;
    static std::uint32_t lastExportMethodID();
    void selectLastExporterMethod();
    void disableAudioOnlyMethods();
    void updateFileExtension();

    void optionsClicked();
    void formatChanged();

    // Every ":" of the last component becomes "-".
    static QString validatedFullPathWithPath(QString const& path);
    void savePanelDidEnd(int returnCode);

    QComboBox* componentsPopUp() const { return m_componentsPopUp; }
    QPushButton* optionsButton() const { return m_optionsButton; }
    std::vector<std::unique_ptr<AdvancedExporterMethod>> const& methods() const {
        return m_availableExporterMethods;
    }

private:
    std::shared_ptr<ZuMediaLib::ZuProject const> m_project;
    QComboBox* m_componentsPopUp;
    QPushButton* m_optionsButton;
    std::vector<std::unique_ptr<AdvancedExporterMethod>> m_availableExporterMethods;
    QPointer<ExportSavePanel> m_parentSavePanel;
    AdvancedExporter* m_exporter = nullptr;
};

class AdvancedExporter : public LocalExporter {
public:
    using LocalExporter::LocalExporter;
    ~AdvancedExporter() override;

    using Exporter::beginExport;
    bool beginExport() override;
    std::string usageTrackingShareKey() const override { return ""; }

    ExportSavePanel* savePanel() const { return m_panel.data(); }
    AdvancedAccessoryViewController* accessoryController() const;

private:
    QPointer<ExportSavePanel> m_panel;
};

} // namespace VtEditor
