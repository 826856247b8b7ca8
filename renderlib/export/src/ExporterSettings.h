// The settings of one export: the root of the QuickTime and the MP4 settings kinds. A settings
// object saves itself to the combined settings file that the editor hands to VtExporter, which
// turns it back into settings with createFromFile and lets them create the matching exporter.
// Plain values; a running export shares them read-only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class Exporter;
class ExporterProgressHandler;
class QTExporterSettings;

class ExporterSettings {
public:
    virtual ~ExporterSettings() = default;

    // A new exporter for these settings; the handler may be null and must outlive the exporter.
    virtual std::unique_ptr<Exporter> createExporter(std::shared_ptr<VtMediaLib::Project> project,
                                                     ExporterProgressHandler* handler) const = 0;
    // Loading never throws: false, or fields left as they were, for what the file lacks.
    virtual bool loadFromFile(std::string const& path) = 0;
    virtual bool saveToFile(std::string const& path) const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    static std::shared_ptr<QTExporterSettings> create();
    // The settings the file names ("QT" or "MC"), or null for a file without a "commonSettings"
    // dictionary or with another exporter identifier.
    static std::unique_ptr<ExporterSettings> createFromFile(std::string const& path);

    // The folder among the resources that holds the combined settings files of the common exports,
    // which VtExporter offers; empty when there is no resources folder.
    static constexpr char const* presetsFolderName = "ExporterSettings";
    static std::filesystem::path presetsFolder();
};

} // namespace VtRenderLib
