// Hears the exporter runner of a scripted export for its scriptable project: progress and the end
// (the project leaves its exporting state), and a crash of the exporter process. Owned by the
// project while the export runs; main thread only (the runner reports there).
#pragma once

#include "export/Exporter.h"
#include "export/ExporterCrashHandler.h"

#include <string>

namespace VtEditor {

class AppleScriptProject;

class AppleScriptExportHandler : public VtRenderLib::ExporterProgressHandler,
                                 public VtRenderLib::ExporterCrashHandler {
public:
    explicit AppleScriptExportHandler(AppleScriptProject* project) : m_project(project) {}

    void exporterProgressUpdate(bool done, double progress, std::string const& message) override;
    void exporterCrashUpdate() override;

private:
    AppleScriptProject* m_project;
};

} // namespace VtEditor
