/*
 * Runs the export sheet in which the user picks a file and a format. beginExport builds the panel
 * and puts the accessory view in it, and awakeFromNib then fills the format list, restores the
 * last choice and sets the panel's file type. When the sheet ends, savePanelDidEnd either reports
 * a cancel or hands the exporter a job made of the path and the chosen method's settings, and the
 * exporter carries on from there in a later call. The controller owns the methods; the pop-up only
 * refers to them by index.
 */
#include "editor/qt/exporter/AdvancedExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/MainConceptAdvancedExporterMethod.h"
#include "editor/qt/exporter/QuicktimeAdvancedExporterMethod.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/Exporter.h"
#include "export/ExporterSettings.h"
#include "export/platform/MovieConverter.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

namespace VtEditor {

namespace {

constexpr std::uint32_t kMovieExportType = fourCharID("spit");
constexpr std::uint32_t kCanMovieExportFiles = 16;

} // namespace

AdvancedAccessoryViewController::AdvancedAccessoryViewController(
    std::shared_ptr<ZuMediaLib::ZuProject const> project)
    : m_project(std::move(project)), m_componentsPopUp(new QComboBox(this)),
      m_optionsButton(new QPushButton(localizedText("Options...", "Exporter"), this)) {
    setObjectName("ExportAdvancedAccessoryView");
    m_componentsPopUp->setObjectName("ibComponentsPopUp");
    m_optionsButton->setObjectName("optionsButton");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(localizedText("Format:", "Exporter"), this));
    layout->addWidget(m_componentsPopUp, 1);
    layout->addWidget(m_optionsButton);
    // The activated signal comes from the user's choice only, not from setCurrentIndex. Code that
    // selects a format itself must call updateFileExtension afterwards, as awakeFromNib does.
    connect(m_componentsPopUp, &QComboBox::activated, this, [this] { formatChanged(); });
    connect(m_optionsButton, &QPushButton::clicked, this, [this] { optionsClicked(); });
}

void AdvancedAccessoryViewController::setParentSavePanel(ExportSavePanel* panel) {
    m_parentSavePanel = panel;
}

// Both codes have to match: "mpg4" from "appl" passes, while "mpg4" from a manufacturer outside
// the two listed is dropped, as is an unlisted subtype from "appl".
bool AdvancedAccessoryViewController::exporterComponentDescriptionValid(std::uint32_t subtype,
                                                                        std::uint32_t manufacturer) {
    static std::uint32_t const subtypes[] = {fourCharID("3gpp"), fourCharID("VfW "), fourCharID("AIFF"),
                                             fourCharID("dvc!"), fourCharID("MooV"), fourCharID("ULAW"),
                                             fourCharID("WAVE"), fourCharID("mpg4")};
    bool const known = std::find(std::begin(subtypes), std::end(subtypes), subtype) != std::end(subtypes);
    return known && (manufacturer == fourCharID("soun") || manufacturer == fourCharID("appl"));
}

std::vector<std::unique_ptr<AdvancedExporterMethod>>
AdvancedAccessoryViewController::availableQuicktimeExporterMethods() {
    std::vector<std::unique_ptr<AdvancedExporterMethod>> methods;
    // Every movie exporter installed here exports files.
    for (VtRenderLib::platform::MovieConverterInfo const& component :
         VtRenderLib::platform::movieConverters()) {
        std::uint32_t const flags = kCanMovieExportFiles;
        if (!(flags & kCanMovieExportFiles) ||
            !exporterComponentDescriptionValid(component.subType, component.manufacturer))
            continue;
        QString const name = component.subType == fourCharID("mpg4") ? QString("Quicktime MPEG-4")
                                                                     : QString::fromStdString(component.name);
        // The subtype is written out highest byte first, whatever the machine's byte order:
        // 0x6D706734 gives the bytes 6D 70 67 34.
        QByteArray reference(4, 0);
        for (int i = 0; i < 4; ++i)
            reference[i] = char(component.subType >> (24 - 8 * i));
        methods.push_back(QuicktimeAdvancedExporterMethod::componentWithName(
            name, reference, kMovieExportType, component.subType, component.manufacturer));
    }
    return methods;
}

std::vector<std::unique_ptr<AdvancedExporterMethod>>
AdvancedAccessoryViewController::availableExporterMethods() {
    std::vector<std::unique_ptr<AdvancedExporterMethod>> methods = availableQuicktimeExporterMethods();
    // Added without any check, so the list has an entry even where no installed converter
    // qualifies.
    methods.push_back(MainConceptAdvancedExporterMethod::exporterMethod());
    return methods;
}

// Each item carries its method's index in m_availableExporterMethods as data, and lookups go
// through that data instead of the row. Replacing the vector therefore calls for filling the
// pop-up again.
void AdvancedAccessoryViewController::addExporterMethods() {
    m_componentsPopUp->clear();
    for (std::size_t i = 0; i < m_availableExporterMethods.size(); ++i)
        m_componentsPopUp->addItem(
            localizedText("Export to ", "Exporter") + m_availableExporterMethods[i]->name(), qulonglong(i));
}

// The result still belongs to the controller. It is null when nothing is selected or the stored
// index lies outside the vector.
AdvancedExporterMethod* AdvancedAccessoryViewController::selectedMethod() const {
    int const index = m_componentsPopUp->currentIndex();
    if (index < 0)
        return nullptr;
    auto const slot = m_componentsPopUp->itemData(index).toULongLong();
    return slot < m_availableExporterMethods.size() ? m_availableExporterMethods[slot].get() : nullptr;
}

void AdvancedAccessoryViewController::selectExporterMethod(AdvancedExporterMethod const* method) {
    for (std::size_t i = 0; i < m_availableExporterMethods.size(); ++i)
        if (m_availableExporterMethods[i].get() == method) {
            m_componentsPopUp->setCurrentIndex(m_componentsPopUp->findData(qulonglong(i)));
            return;
        }
    // A null method, or one not in the list, leaves the pop-up with no selection.
    m_componentsPopUp->setCurrentIndex(-1);
}

AdvancedExporterMethod* AdvancedAccessoryViewController::exportMethodWithID(std::uint32_t id) const {
    for (auto const& method : m_availableExporterMethods)
        if (method->exporterID() == id)
            return method.get();
    return nullptr;
}

std::uint32_t AdvancedAccessoryViewController::lastExportMethodID() {
    QVariant const last = VeltranoZuPrefs::sharedPrefs().lastAdvancedExportExtension();
    // Read as 64 bits because an unsigned 32-bit id may exceed the range of int, as 3000000000
    // would. With nothing stored, the default method's id is used.
    return last.isValid() ? std::uint32_t(last.toLongLong()) : MainConceptAdvancedExporterMethod::kExporterID;
}

void AdvancedAccessoryViewController::selectLastExporterMethod() {
    AdvancedExporterMethod const* last = exportMethodWithID(lastExportMethodID());
    // A stored format that is not installed here gives the MP4 format, so a production never lacks
    // settings.
    if (!last)
        last = exportMethodWithID(MainConceptAdvancedExporterMethod::kExporterID);
    selectExporterMethod(last);
}

void AdvancedAccessoryViewController::disableAudioOnlyMethods() {
    // A project with audio can use every format, so nothing is disabled.
    if (VtRenderLib::Exporter::projectHasAudio(m_project))
        return;
    auto* model = qobject_cast<QStandardItemModel*>(m_componentsPopUp->model());
    bool selectedDisabled = false;
    for (int row = 0; row < m_componentsPopUp->count(); ++row) {
        auto const slot = m_componentsPopUp->itemData(row).toULongLong();
        if (slot >= m_availableExporterMethods.size() || !m_availableExporterMethods[slot]->isAudioOnly())
            continue;
        // The row stays in the list but can't be chosen; removing it isn't needed, and the other
        // rows keep their places.
        if (model)
            if (QStandardItem* item = model->item(row))
                item->setEnabled(false);
        // Disabling an item doesn't move the selection off it, so a selected row that gets
        // disabled is remembered and replaced after the loop.
        selectedDisabled = selectedDisabled || row == m_componentsPopUp->currentIndex();
    }
    if (selectedDisabled)
        selectExporterMethod(exportMethodWithID(MainConceptAdvancedExporterMethod::kExporterID));
}

void AdvancedAccessoryViewController::updateFileExtension() {
    AdvancedExporterMethod const* method = selectedMethod();
    // Without a method, an extension or a panel, the file type set before stays in force.
    if (method && !method->fileExtensionsString().isEmpty() && m_parentSavePanel)
        m_parentSavePanel->setRequiredFileType(method->fileExtensionsString());
}

void AdvancedAccessoryViewController::awakeFromNib() {
    // The order matters: the items are made from the methods, the selection needs the items, the
    // audio check may change that selection, and the file extension follows from the final one.
    m_availableExporterMethods = availableExporterMethods();
    // Stays an invalid size when there is no project or timeline, and the methods are given it all
    // the same. Fractions are cut off, so a width of 1919.6 becomes 1919.
    QSizeF dimensions;
    if (m_project && m_project->timeline())
        dimensions = QSizeF(int(m_project->timeline()->attributeWidth()->value()),
                            int(m_project->timeline()->attributeHeight()->value()));
    for (auto const& method : m_availableExporterMethods)
        method->setProjectDimensions(dimensions);
    addExporterMethods();
    selectLastExporterMethod();
    disableAudioOnlyMethods();
    updateFileExtension();
}

void AdvancedAccessoryViewController::optionsClicked() {
    if (AdvancedExporterMethod* method = selectedMethod())
        method->configureWithDialog(window());
}

void AdvancedAccessoryViewController::formatChanged() {
    updateFileExtension();
}

QString AdvancedAccessoryViewController::validatedFullPathWithPath(QString const& path) {
    QFileInfo const info(path);
    QString name = info.fileName();
    // Only the last path component is changed: "/a:b/c:d.mp4" becomes "/a:b/c-d.mp4".
    name.replace(':', '-');
    return info.dir().filePath(name);
}

// Ends the sheet in one of three ways: a logged error without an exporter, a cancel for any code
// but OK, or a job handed over.
void AdvancedAccessoryViewController::savePanelDidEnd(int returnCode) {
    if (!m_exporter) {
        VtLog::error("AdvancedAccessoryViewController should have an end handler");
        return;
    }
    if (returnCode != ExportSavePanel::kOKButton) {
        m_exporter->exportSaveDialogCancelled();
        return;
    }
    QString const path =
        validatedFullPathWithPath(m_parentSavePanel ? m_parentSavePanel->filename() : QString());
    AdvancedExporterMethod* method = selectedMethod();
    std::shared_ptr<VtRenderLib::ExporterSettings> const settings =
        method ? method->exporterSettings() : nullptr;
    m_exporter->setJobDescription(ExporterJobDescription(path.toStdString(), settings));
    // The format is remembered only once the user confirms; a cancelled sheet leaves the stored
    // choice as it was.
    if (method)
        VeltranoZuPrefs::sharedPrefs().setLastAdvancedExportExtension(method->exporterID());
    // The delayed call captures the exporter itself, not this controller, so it doesn't depend on
    // the controller still existing when it runs.
    AdvancedExporter* const exporter = m_exporter;
    // Without settings the producer ends the flow as a failure; nothing runs.
    exporter->performLater([exporter] { exporter->exportSaveDialogEnded(); });
}

AdvancedExporter::~AdvancedExporter() {
    delete m_panel.data();
}

AdvancedAccessoryViewController* AdvancedExporter::accessoryController() const {
    // The cast relies on beginExport, which puts only this controller type into the panel.
    return m_panel ? static_cast<AdvancedAccessoryViewController*>(m_panel->accessoryView()) : nullptr;
}

bool AdvancedExporter::beginExport() {
    // A panel left from an earlier call is deleted first, so the exporter holds one at a time.
    delete m_panel.data();
    auto* panel = createSavePanel();
    m_panel = panel;
    auto* controller = new AdvancedAccessoryViewController(project());
    controller->setExporter(this);
    controller->setParentSavePanel(panel);
    panel->setAccessoryView(controller);
    panel->setNameFieldLabel(localizedText("Export As:", "Exporter"));
    panel->setPrompt(localizedText("Export", "Exporter"));
    // Has to follow setParentSavePanel: updateFileExtension passes the file type to that panel and
    // does nothing without it.
    controller->awakeFromNib();
    panel->setNameFieldStringValue(proposedFileName());
    panel->beginSheet([controller](int returnCode) { controller->savePanelDidEnd(returnCode); });
    return true;
}

} // namespace VtEditor
