// Told when a production has ended, whatever its outcome. Implemented by the platform's producer;
// main thread.
#pragma once

namespace VtEditor {

class ExporterFinishedHandler {
public:
    virtual ~ExporterFinishedHandler() = default;
    virtual void exportFinished() = 0;
};

} // namespace VtEditor
