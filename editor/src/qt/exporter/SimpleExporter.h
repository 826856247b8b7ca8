// The preset export: one save panel with a quality slider and the choice of a web page around the
// movie (with a table of contents from the markers); always an H.264/AAC MP4 file of the canvas's
// size. The web page is built after the production. Main thread only.
#pragma once

#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/exporter/LocalExporter.h"

#include <QPointer>

namespace VtEditor {

class FrameGenerator;
class SimpleExportViewController;

class SimpleExporter : public LocalExporter {
public:
    // The project is the generator's.
    SimpleExporter(std::shared_ptr<FrameGenerator const> frameGenerator, CocoaProducer* producer,
                   QWidget* window);
    ~SimpleExporter() override;

    using Exporter::beginExport;
    bool beginExport() override;
    std::string usageTrackingShareKey() const override { return ""; }
    bool postProductionStep(std::string const& path) override;
    std::string revealInFinderPath(std::string const& path) const override;

    void setCreateFlashWrapper(bool withTableOfContents, bool replaceFilesInTheWay = false);
    bool createsFlashWrapper() const { return m_makeWebPage; }
    bool createFlashWrapper(std::string const& path, bool withTableOfContents);

    // Whether the project's markers can make a table of contents: a timeline longer than one tick
    // with at least one marker.
    static bool projectHasTableOfContents(std::shared_ptr<ZuMediaLib::ZuProject const> const& project);

    SimpleExportViewController* viewController() const;
    ExportSavePanel* savePanel() const { return m_panel.data(); }
    std::shared_ptr<FrameGenerator const> const& frameGenerator() const { return m_frameGenerator; }

    // The web page's error alert, by which tests find it.
    static char const* const pageErrorAlertName;

private:
    QPointer<ExportSavePanel> m_panel;
    bool m_makeWebPage = false;
    bool m_withTableOfContents = true;
    bool m_replaceFilesInTheWay = false;
    std::shared_ptr<FrameGenerator const> m_frameGenerator;
};

} // namespace VtEditor
