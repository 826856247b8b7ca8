/*
 * Turns a combined settings file back into the matching kind of settings object. The file is read
 * twice: first for the common part that names the exporter, then by the chosen object itself.
 */
#include "export/ExporterSettings.h"

#include "export/CommonExporterSettings.h"
#include "export/MCExporterSettings.h"
#include "export/QTExporterSettings.h"
#include "export/platform/PlistFile.h"
#include "vtbase/platform/ResourceDirectory.h"

namespace VtRenderLib {

std::shared_ptr<QTExporterSettings> ExporterSettings::create() {
    return std::make_shared<QTExporterSettings>();
}

std::unique_ptr<ExporterSettings> ExporterSettings::createFromFile(std::string const& path) {
    auto root = platform::readPlistFile(path);
    auto common = root ? root->dictionaryValue("commonSettings") : nullptr;
    if (!common)
        return nullptr;
    CommonExporterSettings probe;
    probe.loadFromDictionary(*common);
    std::unique_ptr<ExporterSettings> settings;
    if (probe.exporterID() == "QT")
        settings = std::make_unique<QTExporterSettings>();
    else if (probe.exporterID() == "MC")
        settings = std::make_unique<MCExporterSettings>(probe.width(), probe.height());
    else
        return nullptr;
    // The result is not passed on: the caller gets the object even if parts of the file are
    // lacking.
    settings->loadFromFile(path);
    return settings;
}

std::filesystem::path ExporterSettings::presetsFolder() {
    std::filesystem::path const resources = VtBase::platform::resourcesDirectory();
    // An empty path stays empty; appending the name to it would give a folder relative to the
    // working directory.
    return resources.empty() ? resources : resources / presetsFolderName;
}

} // namespace VtRenderLib
