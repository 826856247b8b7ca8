// The Qt half of the progress of a long task: a window-modal dialog on the main window (the other
// platform's sheet) with the progress bar, "N% complete", a status line, a watermark line and a
// Cancel button, and a modal wait that the task ends from its own thread. Made by the widget
// factory. `setProgress` and `stopModal` may be called from any thread (progress from another
// thread is posted to the main thread); everything else runs on the main thread.
#pragma once

#include "editor/core/widgets/ProgressWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <mutex>

class QLabel;
class QProgressBar;
class QPushButton;

namespace VtEditor {

class CocoaProgressWindow : public QDialog {
public:
    explicit CocoaProgressWindow(QString const& name);

    QProgressBar* progressIndicator() const { return m_progressIndicator; }
    QLabel* progressText() const { return m_progressText; }
    QLabel* progressStatus() const { return m_progressStatus; }
    QLabel* watermarkText() const { return m_watermarkText; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    // Not owned; null for none.
    void setCancelHandler(ExporterCancelHandler* handler) { m_cancelHandler = handler; }
    // Runs after the handler on Cancel; empty for none.
    void setCancelAction(std::function<void()> action) { m_cancelAction = std::move(action); }
    // The Cancel button: the handler first, then the action.
    void cancelExport();
    // Window-modal over the given window (none: a window of its own).
    void showSheet(QWidget* window);
    void endSheet();
    // fraction from 0 to 1: the bar, and "N% complete" with N the whole percent below it.
    void setProgress(double fraction);
    void setProgressStatusString(QString const& status);
    void setWatermarkString(QString const& text);

    // The bar's steps from 0 to 1.
    static constexpr int kSteps = 1000;

private:
    QProgressBar* m_progressIndicator;
    QLabel* m_progressText;
    QLabel* m_progressStatus;
    QLabel* m_watermarkText;
    QPushButton* m_cancelButton;
    ExporterCancelHandler* m_cancelHandler = nullptr;
    std::function<void()> m_cancelAction;
};

class CocoaProgressWidget : public CocoaWidget, public ProgressWidget {
public:
    // The name names the progress window's design ("ProgressWindow").
    CocoaProgressWidget(Rect const& geometry, std::string const& name, Widget* parent);
    ~CocoaProgressWidget() override;

    CocoaProgressWindow* controller() const { return m_controller.data(); }

    void setProgress(double fraction, std::string const& status) override;
    void setCancelHandler(ExporterCancelHandler* handler) override;
    // The dialog shows on the main window and goes.
    void hide() override;
    void show() override;
    void setAuxillaryText(std::string const& text) override;
    // Shows the dialog and waits in a nested event loop, at least firstWaitSeconds, then until
    // `stopModal` (looked at every 0.25 s); the dialog goes and the stop's result is answered. A
    // stop that came before the wait ends it at once with its result.
    bool runModal(double firstWaitSeconds) override;
    void stopModal(bool result) override;

    static constexpr int kPollMs = 250;

private:
    void applyProgress(double fraction, QString const& status);
    QWidget* mainWindow() const;

    QPointer<CocoaProgressWindow> m_controller;
    // Lives on the main thread as long as the widget: progress from other threads is posted to it.
    std::unique_ptr<QObject> m_mainThreadTarget;
    std::mutex m_lock;
    bool m_running = false;
    bool m_result = false;
    // A stop came while no wait ran: the next wait ends at once.
    bool m_stopPending = false;
};

} // namespace VtEditor
