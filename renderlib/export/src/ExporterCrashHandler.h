// Told when the exporter process ended abnormally (a crash, or a failure exit not of a cancelled
// run). Implemented by the editor's producer; called on the runner's thread.
#pragma once

namespace VtRenderLib {

class ExporterCrashHandler {
public:
    virtual ~ExporterCrashHandler() = default;
    virtual void exporterCrashUpdate() = 0;
};

} // namespace VtRenderLib
