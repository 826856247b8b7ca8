// The media-library export: an MP4 sized for a player device class, to be added to the media
// library application afterwards. There is no media library application to talk to on this
// platform, so the command says so and ends; the device classes' settings are kept for when one
// exists. Main thread only.
#pragma once

#include "editor/qt/exporter/LocalExporter.h"

#include <QSizeF>
#include <memory>

namespace VtRenderLib {
class MCExporterSettings;
}

namespace VtEditor {

class ITunesExporter;

// The device-class choice of the save panel and the settings each choice makes.
class ITunesExportViewController {
public:
    explicit ITunesExportViewController(QSizeF dimensions) : m_dimensions(dimensions) {}

    void setExporter(ITunesExporter* exporter) { m_exporter = exporter; }
    void setProjectDimensions(QSizeF dimensions) { m_dimensions = dimensions; }
    int selection() const { return m_selection; }
    void setSelection(int selection) { m_selection = selection; }

    // 0: 640 x 480 at level 3.0, 1 to 3: 1280 x 720 at Main profile level 3.1; never enlarged.
    std::shared_ptr<VtRenderLib::MCExporterSettings> createSettings() const;
    static void fitSettingsToDimensions(VtRenderLib::MCExporterSettings& settings, int maxWidth,
                                        int maxHeight);

private:
    ITunesExporter* m_exporter = nullptr;
    QSizeF m_dimensions;
    int m_selection = 1;
};

class ITunesExporter : public LocalExporter {
public:
    using LocalExporter::LocalExporter;

    using Exporter::beginExport;
    // Says that the media-library export is not available here and answers false.
    bool beginExport() override;
    std::string usageTrackingShareKey() const override { return "iTunes"; }
    bool postProductionStep(std::string const& path) override;

    // The alert's object name, by which tests find it.
    static char const* const notAvailableAlertName;
};

} // namespace VtEditor
