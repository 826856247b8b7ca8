// The progress of a long task (an export, an automatic zoom-and-pan computation) shown on the main
// window, with a Cancel button and an optional modal wait that the task ends. The platform class
// shows it. `setProgress` and `stopModal` may be called from the task's own thread; everything else
// on the main thread.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

// Told when the user cancels the task.
class ExporterCancelHandler {
public:
    virtual ~ExporterCancelHandler() = default;
    virtual void exportCancelled() = 0;
};

class ProgressReporter : public virtual Widget {
public:
    ~ProgressReporter() override;
    // fraction from 0 to 1; the status is UTF-8 text.
    virtual void setProgress(double fraction, std::string const& status) = 0;
    // Not owned; null for none.
    virtual void setCancelHandler(ExporterCancelHandler* handler) = 0;
    void hide() override = 0;
    void show() override = 0;
};

class ProgressWidget : public ProgressReporter {
public:
    ~ProgressWidget() override;
    virtual void setAuxillaryText(std::string const& text) = 0;
    // Shows the progress and waits at least firstWaitSeconds, then until `stopModal`; answers the
    // result given to `stopModal`.
    virtual bool runModal(double firstWaitSeconds) = 0;
    // Ends the wait of `runModal`, or the next one when none runs yet.
    virtual void stopModal(bool result) = 0;
};

} // namespace VtEditor
