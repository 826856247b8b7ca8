/*
 * Builds the options view shown inside the export save panel and turns the user's answers into an
 * export job. The web-page box governs the table-of-contents box, while the last wish for a table
 * of contents is kept apart from what that box shows. A name passes through
 * panelUserEnteredFilename first, which may record consent to replace something; savePanelDidEnd
 * then relies on that consent when it prepares the page's folder. On OK the exporter receives the
 * page options, then the job, and is told to go on in a later call.
 */
#include "editor/qt/exporter/SimpleExportViewController.h"

#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/exporter/SimpleExporter.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/MCExporterSettings.h"
#include "vtlog/Log.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <filesystem>

namespace VtEditor {

char const* const SimpleExportViewController::invalidNameAlertName = "invalidHTMLNameAlert";
char const* const SimpleExportViewController::replaceFolderAlertName = "replacePageFolderAlert";

// The boxes and buttons are wired to clicked, which Qt emits for the user's clicks and not for
// setChecked. That lets createHTMLOption clear the table-of-contents box without
// createTableOfContents running and overwriting the remembered wish.
SimpleExportViewController::SimpleExportViewController()
    : m_htmlCheckBox(new QCheckBox(localizedText("Create a web page for the movie", "Exporter"), this)),
      m_qualitySlider(new QSlider(Qt::Horizontal, this)),
      m_resetQualityButton(new QPushButton(localizedText("Default", "Exporter"), this)),
      m_createTOCButton(new QCheckBox(localizedText("Table of contents from markers", "Exporter"), this)) {
    setObjectName("ExportSimpleAccessoryView");
    m_htmlCheckBox->setObjectName("ibHTMLCheckBox");
    m_qualitySlider->setObjectName("m_qualitySlider");
    m_resetQualityButton->setObjectName("resetQualityButton");
    m_createTOCButton->setObjectName("m_createTOCButton");
    auto* help = new QPushButton("?", this);
    help->setObjectName("helpButton");

    // The range comes before the value because a QSlider starts with a maximum of 99 and would
    // clamp a stored 100.
    m_qualitySlider->setRange(0, 100);
    m_qualitySlider->setPageStep(10);
    m_qualitySlider->setValue(VeltranoZuPrefs::sharedPrefs().exportQualitySliderValue());
    // The slider was just set to the stored value and valueChanged is not connected yet, so the
    // button's first state is set by hand.
    m_resetQualityButton->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(localizedText("Quality:", "Exporter"), this), 0, 0);
    grid->addWidget(m_qualitySlider, 0, 1);
    grid->addWidget(m_resetQualityButton, 0, 2);
    grid->addWidget(m_htmlCheckBox, 1, 0, 1, 3);
    grid->addWidget(m_createTOCButton, 2, 0, 1, 3);
    grid->addWidget(help, 3, 2, Qt::AlignRight);

    connect(m_htmlCheckBox, &QCheckBox::clicked, this, [this] { createHTMLOption(); });
    connect(m_createTOCButton, &QCheckBox::clicked, this, [this] { createTableOfContents(); });
    connect(m_resetQualityButton, &QPushButton::clicked, this, [this] { resetQualitySlider(); });
    // Covers both the user's dragging and resetQualitySlider: when the reset moves the slider
    // back, this handler disables the button again.
    connect(m_qualitySlider, &QSlider::valueChanged, this,
            [this] { m_resetQualityButton->setEnabled(!hasDefaultQuality()); });
    connect(help, &QPushButton::clicked, this, [this] { helpButton(); });
    // The view is loaded: the stored flag and the web-page option are applied once more.
    setCanCreateTOC(m_canCreateTOC);
    createHTMLOption();
}

void SimpleExportViewController::setProjectDimensions(double width, double height) {
    m_width = width;
    m_height = height;
}

// A true flag also turns the wish for a table of contents on, overwriting an earlier choice. With
// the web page off the box is then ticked but disabled; createHTMLOption brings box and wish into
// line at the next click on the web-page box.
void SimpleExportViewController::setCanCreateTOC(bool flag) {
    m_canCreateTOC = flag;
    if (flag) {
        m_createTOCButton->setChecked(true);
        m_createTOCButton->setEnabled(m_htmlCheckBox->isChecked());
        m_createTOCfromMarkers = true;
    } else {
        m_createTOCButton->setChecked(false);
        m_createTOCButton->setEnabled(false);
        m_createTOCfromMarkers = false;
    }
}

// Only the box changes here, never m_createTOCfromMarkers. If the user wants the table and
// switches the web page off and on again, the box goes clear and then ticked again from the
// remembered wish.
void SimpleExportViewController::createHTMLOption() {
    if (m_htmlCheckBox->isChecked()) {
        m_createTOCButton->setEnabled(m_canCreateTOC);
        m_createTOCButton->setChecked(m_canCreateTOC && m_createTOCfromMarkers);
    } else {
        m_createTOCButton->setEnabled(false);
        m_createTOCButton->setChecked(false);
    }
}

void SimpleExportViewController::createTableOfContents() {
    m_createTOCfromMarkers = m_createTOCButton->isChecked();
}

void SimpleExportViewController::resetQualitySlider() {
    m_qualitySlider->setValue(VeltranoZuPrefs::sharedPrefs().exportQualitySliderValue());
}

void SimpleExportViewController::helpButton() {
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    // Either a missing factory or a manager of another kind leaves book null, and that is logged
    // just like a help page that does not open.
    auto const* book =
        dynamic_cast<CocoaUserAssistanceManager const*>(factory ? factory->userAssistanceManager() : nullptr);
    if (!book || !book->showHelpBookAnchor("flash"))
        VtLog::error("Help book Error\n");
}

// Compares with the preference as it is now, not with the value the slider started from;
// savePanelDidEnd changes that preference on OK.
bool SimpleExportViewController::hasDefaultQuality() const {
    return m_qualitySlider->value() == VeltranoZuPrefs::sharedPrefs().exportQualitySliderValue();
}

int SimpleExportViewController::qualityValue() const {
    return m_qualitySlider->value();
}

bool SimpleExportViewController::isValidFilenameForHTMLExport(QString const& name) {
    if (name.isEmpty())
        return false;
    // completeBaseName drops only the last extension, so the dot in "Trip.mp4" is no obstacle,
    // while "Trip.v2.mp4" leaves "Trip.v2" and is refused for its inner dot.
    QString const base = QFileInfo(name).completeBaseName();
    for (QChar const c : QStringLiteral("\":\\/&.%+"))
        if (base.contains(c))
            return false;
    return true;
}

bool SimpleExportViewController::doesFolderExist(QString const& name, QString const& folder) {
    return QFileInfo(QDir(folder).filePath(name)).isDir();
}

// True accepts the name and false refuses it. Without the web page there is no folder to protect,
// so each name is accepted here unchecked.
bool SimpleExportViewController::panelUserEnteredFilename(QString const& name, QString const& folder,
                                                          bool confirmed) {
    if (!confirmed || !m_htmlCheckBox->isChecked())
        return true;
    QWidget* const parent = m_panel ? static_cast<QWidget*>(m_panel.data()) : this;
    if (!isValidFilenameForHTMLExport(name)) {
        QMessageBox alert(QMessageBox::Warning, QString(), localizedText("Invalid File Name", ""),
                          QMessageBox::NoButton, parent);
        alert.setObjectName(invalidNameAlertName);
        alert.setInformativeText(localizedText(
            "For HTML output, valid file names may not contain symbols, punctuation, or spaces.", ""));
        alert.addButton(localizedText("OK", ""), QMessageBox::AcceptRole);
        prepareAlert(alert);
        alert.exec();
        return false;
    }
    // The page's folder takes the movie's name without its extension: "Trip.mp4" chosen in /home/u
    // is checked as /home/u/Trip.
    QString const pageName = QFileInfo(name).completeBaseName();
    QFileInfo const page(QDir(folder).filePath(pageName));
    // Consent belongs to one name. Without this reset, a yes given for an earlier name would carry
    // over to the next one tried.
    m_replaceConfirmed = false;
    // A folder of that name, or a file in the way of the page's folder, goes only when the user
    // says so.
    if (doesFolderExist(pageName, folder) || page.exists() || page.isSymLink()) {
        QMessageBox alert(QMessageBox::Warning, QString(),
                          localizedText("Folder already exists. Do you want to replace it?", ""),
                          QMessageBox::NoButton, parent);
        alert.setObjectName(replaceFolderAlertName);
        alert.setInformativeText(
            localizedText("A folder with the same name already exists at the location. Replacing it "
                          "will overwrite its current contents",
                          ""));
        QPushButton* const replace = alert.addButton(localizedText("Replace", ""), QMessageBox::AcceptRole);
        QPushButton* const cancel = alert.addButton(localizedText("Cancel", ""), QMessageBox::RejectRole);
        alert.setDefaultButton(replace);
        alert.setEscapeButton(cancel);
        prepareAlert(alert);
        alert.exec();
        // Escape counts as Cancel, so only a click on Replace, or Return on that default button,
        // gets past this point.
        if (alert.clickedButton() != replace)
            return false;
        m_replaceConfirmed = true;
    }
    return true;
}

// Nothing is stored or created unless the panel ended with OK; a cancel goes straight to the
// exporter.
void SimpleExportViewController::savePanelDidEnd(int returnCode) {
    if (!m_exporter) {
        VtLog::error("SimpleExportViewController should have an end handler");
        return;
    }
    if (returnCode != ExportSavePanel::kOKButton) {
        m_exporter->exportSaveDialogCancelled();
        return;
    }
    auto settings = std::make_shared<VtRenderLib::MCExporterSettings>(static_cast<int>(m_width),
                                                                      static_cast<int>(m_height));
    settings->quality = qualityValue();
    settings->levelID = 31;
    // The quality becomes the stored default only now, so a cancelled export leaves the preference
    // as it was.
    VeltranoZuPrefs::sharedPrefs().setExportQualitySliderValue(qualityValue());
    bool const webPage = m_htmlCheckBox->isChecked();
    settings->common.setShouldRenderData(!webPage);
    settings->common.setForceKeyframesAtTOCEntries(webPage);

    QString path = m_panel ? m_panel->filename() : QString();
    if (webPage) {
        QFileInfo const chosen(path);
        // For a chosen /home/u/Trip.mp4 the folder is /home/u/Trip, and the movie's path below
        // becomes /home/u/Trip/Trip.mp4.
        QString const pageFolder = chosen.dir().filePath(chosen.completeBaseName());
        std::error_code error;
        std::filesystem::path const folder = pageFolder.toStdString();
        // symlink_status looks at a link itself, not at its target. A link to a folder therefore
        // counts as something in the way, and removing it leaves the target untouched.
        auto const status = std::filesystem::symlink_status(folder, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status) && m_replaceConfirmed) {
            // The user agreed to replace what stood there.
            std::filesystem::remove(folder, error);
            if (error)
                VtLog::error("Error: ", error.message());
        }
        // An existing folder is kept with its contents, even after consent; the consent is passed
        // on to the exporter for the page's own files.
        if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error)))
            std::filesystem::create_directories(folder, error);
        path = QDir(pageFolder).filePath(chosen.completeBaseName() + "." + chosen.suffix());
        m_exporter->setCreateFlashWrapper(m_createTOCfromMarkers, m_replaceConfirmed);
    }
    m_exporter->setJobDescription(ExporterJobDescription(path.toStdString(), settings));
    // The lambda captures the exporter's pointer rather than this, so the later call does not
    // depend on the view still existing. The job is set before the call is queued because
    // exportSaveDialogEnded follows from it.
    SimpleExporter* const exporter = m_exporter;
    exporter->performLater([exporter] { exporter->exportSaveDialogEnded(); });
}

void SimpleExportViewController::savePanelEnded() {
    if (m_exporter)
        m_exporter->exportSaveDialogEnded();
}

} // namespace VtEditor
