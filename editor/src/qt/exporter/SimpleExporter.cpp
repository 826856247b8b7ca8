/*
 * Runs an export that starts from a single save panel and can finish by building a web page around
 * the movie. beginExport assembles the panel and its options view, and the view answers through
 * setCreateFlashWrapper, the job description and a delayed exportSaveDialogEnded. The page options
 * stay in members until postProductionStep reads them, since the page needs the finished movie's
 * path. The frame generator supplies the project and is also handed to the page builder.
 */
#include "editor/qt/exporter/SimpleExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/preview/FrameGenerator.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/exporter/FlashBuilder.h"
#include "editor/qt/exporter/SimpleExportViewController.h"
#include "editor/qt/util/LocalizedText.h"
#include "engine/graph/KeyFrameMapGenerator.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

namespace VtEditor {

char const* const SimpleExporter::pageErrorAlertName = "webPageErrorAlert";

SimpleExporter::SimpleExporter(std::shared_ptr<FrameGenerator const> frameGenerator, CocoaProducer* producer,
                               QWidget* window)
    : LocalExporter(frameGenerator ? frameGenerator->project() : nullptr, producer, window),
      m_frameGenerator(std::move(frameGenerator)) {}

// m_panel is a QPointer, so it is already null if the panel was destroyed elsewhere, and deleting
// null does nothing.
SimpleExporter::~SimpleExporter() {
    delete m_panel.data();
}

bool SimpleExporter::projectHasTableOfContents(std::shared_ptr<ZuMediaLib::ZuProject const> const& project) {
    if (!project || !project->timeline())
        return false;
    // Times are in ticks and the searched range includes its end: an end time of 100 gives 0 to
    // 99. An end of 1 or less is turned away before the range is made.
    long long const end = project->timeline()->endTime();
    if (end <= 1)
        return false;
    VtMediaLib::Range<long long> const range(0, end - 1);
    VtMediaLib::KeyFrameMapGenerator markers(project, Veltrano::unifiedMixer(project), &range);
    // Markers may sit on the timeline or on the media in it; both kinds are gathered under the
    // same parameter name, and one of either is enough.
    markers.addTimelineParameterName("toc");
    markers.addMediaParameterName("toc");
    return !markers.map().empty();
}

// The static_cast relies on beginExport, which gives the panel an accessory view of exactly this
// type.
SimpleExportViewController* SimpleExporter::viewController() const {
    return m_panel ? static_cast<SimpleExportViewController*>(m_panel->accessoryView()) : nullptr;
}

// The return value says only that the panel was set up. The user's decision arrives through
// savePanelDidEnd, so the exporter has to outlive the sheet.
bool SimpleExporter::beginExport() {
    // A panel left from an earlier call goes first, which keeps at most one panel per exporter.
    delete m_panel.data();
    auto* panel = createSavePanel();
    m_panel = panel;
    auto* controller = new SimpleExportViewController();
    controller->setCanCreateTOC(projectHasTableOfContents(project()));
    panel->setRequiredFileType("mp4");
    panel->setNameFieldLabel(localizedText("Export As:", "Exporter"));
    panel->setPrompt(localizedText("Export", "Exporter"));
    controller->setExporter(this);
    controller->setSavePanel(panel);
    auto const timeline = project() ? project()->timeline() : nullptr;
    if (timeline)
        controller->setProjectDimensions(timeline->attributeWidth()->value(),
                                         timeline->attributeHeight()->value());
    panel->setAccessoryView(controller);
    // The callbacks capture the controller, not the exporter, and are set before the sheet begins
    // so that the first name entered is already checked.
    panel->userEnteredFilename = [controller](QString const& name, QString const& folder) {
        return controller->panelUserEnteredFilename(name, folder, true);
    };
    panel->setNameFieldStringValue(proposedFileName());
    panel->beginSheet([controller](int returnCode) { controller->savePanelDidEnd(returnCode); });
    return true;
}

void SimpleExporter::setCreateFlashWrapper(bool withTableOfContents, bool replaceFilesInTheWay) {
    m_makeWebPage = true;
    m_withTableOfContents = withTableOfContents;
    m_replaceFilesInTheWay = replaceFilesInTheWay;
}

// True without a web page means that there was nothing left to do, not that a page was built.
bool SimpleExporter::postProductionStep(std::string const& path) {
    return m_makeWebPage ? createFlashWrapper(path, m_withTableOfContents) : true;
}

// With a web page the whole folder is shown: /home/u/Trip/Trip.mp4 gives /home/u/Trip.
std::string SimpleExporter::revealInFinderPath(std::string const& path) const {
    return m_makeWebPage ? std::filesystem::path(path).parent_path().string() : path;
}

bool SimpleExporter::createFlashWrapper(std::string const& path, bool withTableOfContents) {
    std::string const root = std::filesystem::path(path).parent_path().string();
    std::string const expressShow = Localizer::localizeString("expressShow", "FlashWrapper");
    std::string const swfWrapper = Localizer::localizeString("swfwrapper", "FlashWrapper");
    UserDefaults& defaults = VeltranoZuPrefs::sharedPrefs().defaults();
    // The name of the express template folder doubles as the key of the preference that selects
    // it; an unset key selects the other template.
    bool const express = defaults.object(QString::fromStdString(expressShow)).isValid() &&
                         defaults.boolValue(QString::fromStdString(expressShow));
    std::filesystem::path const resources = VtBase::platform::resourcesDirectory();
    std::string const templateFolder = (resources / (express ? expressShow : swfWrapper)).string();
    int const heightBuffer = express ? 18 : 0;
    double duration = 0;
    if (auto const timeline = project() ? project()->timeline() : nullptr) {
        auto const rate = project()->editRate();
        // Ticks become seconds by dividing by the edit rate: 900 ticks at 30000/1001 are 900 x
        // 1001 / 30000 = 30.03 s. The cast to double comes first to keep the fraction, and a zero
        // numerator gives 0 instead of a division by zero.
        duration = rate.numerator()
                       ? static_cast<double>(timeline->endTime()) * rate.denominator() / rate.numerator()
                       : 0;
    }
    bool const built = FlashBuilder::makeFlashPage(root, m_frameGenerator, templateFolder, path, heightBuffer,
                                                   duration, withTableOfContents, m_replaceFilesInTheWay);
    if (!built) {
        QMessageBox alert(QMessageBox::Warning, QString(), localizedText("An Error Occurred", "FlashWrapper"),
                          QMessageBox::NoButton, window());
        alert.setObjectName(pageErrorAlertName);
        alert.setInformativeText(
            localizedText("There was an error creating the flash wrapper", "FlashWrapper"));
        alert.addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
        prepareAlert(alert);
        alert.exec();
    }
    return built;
}

} // namespace VtEditor
