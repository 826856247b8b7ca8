// The accessory view of the preset export's save panel: the quality slider (its start is the stored
// quality), the web-page box and the table-of-contents box, which is offered only with the web page
// and only when the project has markers. It checks the names the web page can use, builds the H.264
// settings and the output path on OK and hands the job to its exporter. Owned by the exporter; main
// thread only.
#pragma once

#include "editor/qt/exporter/ExportSavePanel.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QSlider;

namespace VtEditor {

class SimpleExporter;

class SimpleExportViewController : public QWidget {
public:
    SimpleExportViewController();

    void setExporter(SimpleExporter* exporter) { m_exporter = exporter; }
    void setProjectDimensions(double width, double height);
    void setSavePanel(ExportSavePanel* panel) { m_panel = panel; }

    // The table of contents is possible (the project has markers) or not.
    void setCanCreateTOC(bool flag);
    bool canCreateTOC() const { return m_canCreateTOC; }
    bool shouldCreateTOCfromMarkers() const { return m_createTOCfromMarkers; }

    // The check boxes' actions.
    void createHTMLOption();
    void createTableOfContents();
    void resetQualitySlider();
    void helpButton();
    bool hasDefaultQuality() const;
    int qualityValue() const;

    // No name for the web page may contain any of " : \ / & . % + before its extension, nor be empty.
    static bool isValidFilenameForHTMLExport(QString const& name);
    static bool doesFolderExist(QString const& name, QString const& folder);
    // The panel's delegate: with the web page on, refuses names the page cannot use and asks before
    // a folder (or a file) of the page's name is replaced.
    bool panelUserEnteredFilename(QString const& name, QString const& folder, bool confirmed);
    void savePanelDidEnd(int returnCode);
    void savePanelEnded();

    QCheckBox* htmlCheckBox() const { return m_htmlCheckBox; }
    QCheckBox* createTOCButton() const { return m_createTOCButton; }
    QSlider* qualitySlider() const { return m_qualitySlider; }

    // The object names of the alerts, by which tests find them.
    static char const* const invalidNameAlertName;
    static char const* const replaceFolderAlertName;

private:
    QCheckBox* m_htmlCheckBox;
    QSlider* m_qualitySlider;
    QPushButton* m_resetQualityButton;
    QCheckBox* m_createTOCButton;
    bool m_canCreateTOC = false;
    bool m_createTOCfromMarkers = false;
    SimpleExporter* m_exporter = nullptr;
    QPointer<ExportSavePanel> m_panel;
    double m_width = 0;
    double m_height = 0;
    // The user agreed to replace what has the page folder's name.
    bool m_replaceConfirmed = false;
};

} // namespace VtEditor
