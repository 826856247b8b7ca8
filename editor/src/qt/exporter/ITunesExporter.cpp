/*
 * Chooses MP4 settings for a player device class and answers the export command itself with an
 * alert. createSettings starts from the project's dimensions, sets profile and level by the
 * selection, and lets fitSettingsToDimensions shrink the frame to the class's limit. beginExport
 * does not use these settings: it shows a modal alert and returns false without starting a
 * production.
 */
#include "editor/qt/exporter/ITunesExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/MCExporterSettings.h"

#include <QMessageBox>
#include <algorithm>

namespace VtEditor {

char const* const ITunesExporter::notAvailableAlertName = "mediaLibraryNotAvailableAlert";

void ITunesExportViewController::fitSettingsToDimensions(VtRenderLib::MCExporterSettings& settings,
                                                         int maxWidth, int maxHeight) {
    double const w = settings.common.width();
    double const h = settings.common.height();
    if (w <= maxWidth && h <= maxHeight)
        return;
    // The larger ratio wins, so both sides end within the limit and the proportions stay. For 1920
    // x 1080 in 640 x 480 the ratios are 2.25 and 3; dividing by 3 gives 640 x 360. The casts drop
    // any fraction.
    double const factor = std::max(h / maxHeight, w / maxWidth);
    settings.common.setWidth(static_cast<int>(w / factor));
    settings.common.setHeight(static_cast<int>(h / factor));
}

std::shared_ptr<VtRenderLib::MCExporterSettings> ITunesExportViewController::createSettings() const {
    auto settings = std::make_shared<VtRenderLib::MCExporterSettings>(
        static_cast<int>(m_dimensions.width()), static_cast<int>(m_dimensions.height()));
    settings->common.setShouldRenderData(true);
    // A selection outside 0 to 3 matches neither branch and keeps the constructor's profile and
    // level, with the size not limited.
    if (m_selection == 0) {
        settings->profile = 0;
        settings->levelID = 30;
        fitSettingsToDimensions(*settings, 640, 480);
    } else if (m_selection >= 1 && m_selection <= 3) {
        settings->profile = 1;
        settings->levelID = 31;
        fitSettingsToDimensions(*settings, 1280, 720);
    }
    return settings;
}

bool ITunesExporter::beginExport() {
    QMessageBox alert(QMessageBox::Information, QString(),
                      localizedText("The media library export is not available.", "iTunesExport"),
                      QMessageBox::NoButton, window());
    alert.setObjectName(notAvailableAlertName);
    alert.setInformativeText(
        localizedText("There is no media library application on this system to add the movie to. Use "
                      "File > Export to produce an MP4 file instead.",
                      "iTunesExport"));
    alert.addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    prepareAlert(alert);
    alert.exec();
    return false;
}

bool ITunesExporter::postProductionStep(std::string const&) {
    // Nothing to add the file to; the file itself is the export.
    return true;
}

} // namespace VtEditor
