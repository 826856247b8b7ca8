/*
 * Keeps the MP4 options as one dictionary in the preferences and turns it into encoder settings.
 * The dictionary has three groups, "CommonSettings", "MCExporterSettings" and "UISettings"; the
 * last serves the dialog and is not read by exporterSettings. Each access goes through
 * settingsDict and setSettingsDict, so the object holds no copy that could go stale.
 */
#include "editor/qt/exporter/MainConceptAdvancedExporterMethod.h"

#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/MainConceptWindowController.h"
#include "editor/qt/exporter/PlistVariant.h"
#include "export/MCExporterSettings.h"
#include "export/platform/PlistFile.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QDataStream>
#include <QIODevice>

namespace VtEditor {

MainConceptAdvancedExporterMethod::MainConceptAdvancedExporterMethod() {
    if (settingsDict().isEmpty())
        setSettingsDict(factoryDefaultSettings());
}

std::unique_ptr<MainConceptAdvancedExporterMethod> MainConceptAdvancedExporterMethod::exporterMethod() {
    return std::make_unique<MainConceptAdvancedExporterMethod>();
}

QVariantMap MainConceptAdvancedExporterMethod::factoryDefaultSettings() {
    auto const path = VtBase::platform::resourcesDirectory() / "Default_Export_Settings_Mainconcept.plist";
    // An unreadable file gives an empty dictionary, which setSettingsDict ignores. The stored
    // options then stay empty and exporterSettings works from zeros.
    VtRenderLib::PlistDictionaryRef const plist = VtRenderLib::platform::readPlistFile(path.string());
    return plist ? variantMapFromPlist(*plist) : QVariantMap();
}

QVariantMap MainConceptAdvancedExporterMethod::dictionaryFromData(QByteArray const& data) {
    QVariantMap archive;
    QDataStream in(data);
    in >> archive;
    // Empty data, as when nothing has been stored yet, ends the read early and leaves the status
    // not Ok. The empty result is what makes the constructor store the factory options.
    if (in.status() != QDataStream::Ok)
        return {};
    return archive.value("settings").toMap();
}

QByteArray MainConceptAdvancedExporterMethod::dataFromDictionary(QVariantMap const& dictionary) {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // The outer map's "settings" key must match the one dictionaryFromData looks up, or stored
    // options would read back as empty.
    out << QVariantMap{{"settings", dictionary}};
    return data;
}

QVariantMap MainConceptAdvancedExporterMethod::settingsDict() const {
    return dictionaryFromData(
        VeltranoZuPrefs::sharedPrefs().exportSettingsForSubType(int(kExporterID)).toByteArray());
}

void MainConceptAdvancedExporterMethod::setSettingsDict(QVariantMap const& settings) {
    if (settings.isEmpty())
        return;
    VeltranoZuPrefs::sharedPrefs().setExportSettings(dataFromDictionary(settings), int(kExporterID));
}

void MainConceptAdvancedExporterMethod::configureWithDialog(QWidget* parent) {
    MainConceptWindowController dialog("MainconceptAdvancedSettings", projectDimensions(), parent);
    // Any other answer leaves the stored options as they were.
    if (dialog.runModalWithSettings(settingsDict()) == MainConceptWindowController::kStopResponse)
        setSettingsDict(dialog.settings());
}

std::shared_ptr<VtRenderLib::ExporterSettings> MainConceptAdvancedExporterMethod::exporterSettings() {
    QVariantMap const settings = settingsDict();
    QVariantMap const common = settings.value("CommonSettings").toMap();
    QVariantMap const encoder = settings.value("MCExporterSettings").toMap();
    int width = common.value("width").toInt();
    int height = common.value("height").toInt();
    // A missing key reads as 0, so two zeros stand for no size chosen and the project's size is
    // taken. One zero alone is kept: 640 x 0 stays 640 x 0.
    if (width == 0 && height == 0) {
        width = int(projectDimensions().width());
        height = int(projectDimensions().height());
    }
    auto mc = std::make_shared<VtRenderLib::MCExporterSettings>(width, height);
    mc->common.setScaleMethod(common.value("scaleMethod").toInt());
    VtRenderLib::PlistDictionary const dictionary = plistFromVariantMap(encoder);
    mc->loadFromMCDict(&dictionary);
    // Set after the stored options are loaded, so these two values hold whatever the dictionary
    // contains.
    mc->common.setShouldRenderData(true);
    mc->common.setForceKeyframesAtTOCEntries(false);
    return mc;
}

} // namespace VtEditor
