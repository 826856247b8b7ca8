// The base of every export and share flow: one object per user command, made by the project window,
// which hands it a progress reporter and an end function. The exporter shows its own dialog on the
// window, produces through the window's producer, shows the outcome and calls the end function
// exactly once; that call may destroy the exporter. Main thread only.
#pragma once

#include "editor/core/widgets/ProgressWidget.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class CocoaProducer;
class ExportSavePanel;

class Exporter : public ExporterCancelHandler {
public:
    using EndHandler = std::function<void(bool succeeded)>;

    // Neither the producer nor the window is owned.
    Exporter(std::shared_ptr<ZuMediaLib::ZuProject const> project, CocoaProducer* producer, QWidget* window);
    ~Exporter() override;
    Exporter(Exporter const&) = delete;
    Exporter& operator=(Exporter const&) = delete;

    // The entry point: keeps the reporter (not owned) and the end function, becomes the reporter's
    // cancel handler and shows the first dialog. A flow that cannot start ends at once with false.
    void beginExport(ProgressReporter* progressReporter, EndHandler endHandler);

    // The reporter's Cancel button: asks whether to go on; "Abort" stops the production and any
    // upload and ends the flow with false.
    void exportCancelled() override;

    // Shows the first dialog; false when the flow cannot start.
    virtual bool beginExport() = 0;
    // The usage counter of the share target; empty for exports that only write a local file.
    virtual std::string usageTrackingShareKey() const = 0;
    // Stops whatever runs besides the producer.
    virtual void cancelUpload() = 0;
    // Counts a successful production with an output that is not empty.
    virtual void reportProductionStats() const;

    // The name the save panel proposes: a saved project's own, "Untitled" for one not saved yet.
    QString proposedFileName() const;
    // The folder the save panel opens in: that of the project's last export while the project is open,
    // else the folder that holds its package, else (a project not saved yet) the home folder.
    QString proposedFolder() const;
    // The flow's save panel on the window (the caller owns it), opening in proposedFolder(); the folder
    // it is confirmed in becomes the project's last export folder.
    ExportSavePanel* createSavePanel() const;

    QWidget* window() const { return m_window.data(); }
    CocoaProducer* producer() const { return m_producer; }
    std::shared_ptr<ZuMediaLib::ZuProject const> const& project() const { return m_project; }
    ProgressReporter* progressReporter() const { return m_progressReporter; }
    void setProgressReporter(ProgressReporter* reporter) { m_progressReporter = reporter; }

    // Ends the flow: statistics first after a success, then the end function. Only the first call
    // ends it; nothing of the exporter may be used after it returns.
    void callEndHandler(bool success);
    bool hasEnded() const { return m_ended; }
    // The flow's work is over (its file is written, or failed) and only its outcome shows until the end
    // function is called: nothing is left unfinished by quitting then. Marked by the flow.
    void markWorkDone() { m_workDone = true; }
    bool hasDoneItsWork() const { return m_workDone; }

    // Runs the step from the event loop, after the dialog that asks for it has closed; dropped when
    // the exporter is gone by then.
    void performLater(std::function<void()> step);

    // The cancel question's object name, by which tests find it.
    static char const* const cancelAlertName;

private:
    CocoaProducer* m_producer;
    QPointer<QWidget> m_window;
    std::shared_ptr<ZuMediaLib::ZuProject const> m_project;
    ProgressReporter* m_progressReporter = nullptr;
    EndHandler m_endHandler;
    bool m_ended = false;
    bool m_workDone = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace VtEditor
