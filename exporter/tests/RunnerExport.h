// Exports a project as the editor does: through its export runner, which starts VtExporter with the
// codec plug-ins it finds among the resources, and waits for the end.
#pragma once

#include "export/Exporter.h"
#include "export/ExporterCrashHandler.h"
#include "export/ExporterSettings.h"
#include "medialib/project/Project.h"

#include <memory>
#include <string>
#include <vector>

namespace VtExporterTest {

struct RunnerHandlers : VtRenderLib::ExporterProgressHandler, VtRenderLib::ExporterCrashHandler {
    std::vector<double> progress;
    bool done = false;
    int crashes = 0;
    void exporterProgressUpdate(bool isDone, double value, std::string const&) override;
    void exporterCrashUpdate() override;
};

// Starts the export of `project` to `output` through a runner of VtExporter and processes the
// application's events until the runner reports the end or two minutes pass. Answers the runner's
// status (QTVtExporterRunner::kSucceeded, ...) or -1 when it did not end.
int exportThroughRunner(std::shared_ptr<VtMediaLib::Project const> const& project, std::string const& output,
                        std::shared_ptr<VtRenderLib::ExporterSettings const> const& settings,
                        RunnerHandlers& handlers);

} // namespace VtExporterTest
