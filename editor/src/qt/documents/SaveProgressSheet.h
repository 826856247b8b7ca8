// The progress sheet of a save: a window-modal dialog on the project window with a message, a
// progress bar and the estimated time left. It is shown when a save starts, runs its own event loop
// while the save waits for media copies, and ends when the document is written or the save fails.
// Owned by the document for one save; main thread only.
#pragma once

#include <QPointer>
#include <Qt>
#include <chrono>
#include <memory>
#include <string>

class QDialog;
class QEventLoop;
class QLabel;
class QProgressBar;
class QWidget;

namespace VtEditor {

class SaveProgressSheet {
public:
    // The sheet's object name, by which tests find it.
    static char const* const objectName;

    explicit SaveProgressSheet(QWidget* window);
    ~SaveProgressSheet();
    SaveProgressSheet(SaveProgressSheet const&) = delete;
    SaveProgressSheet& operator=(SaveProgressSheet const&) = delete;

    void showSheet();
    // Waits in the sheet's own event loop until `endSheet` (or `stopModal`) ends it.
    void runSheetModal();
    void stopModal();
    void endSheet();
    // Ends the sheet once the time has passed, holding nothing meanwhile: the sheet stops being
    // modal at once and the window (and the keys typed on it) is the user's again, while the sheet
    // stays on the screen as it is until then.
    void endSheetAfter(std::chrono::milliseconds time);

    bool isSheetShown() const { return m_shown; }
    bool isSheetModal() const { return m_loop != nullptr; }

    // Percent done; the bar becomes determinate and the estimated time is shown.
    void setProgress(double percent);
    // A moving bar without the estimated time.
    void setProgressIndeterminate();
    void setProgressEstimatedTimeText(std::string const& text);

    QDialog* dialog() const { return m_dialog.get(); }
    QProgressBar* progressBar() const { return m_bar; }
    QLabel* estimatedTimeLabel() const { return m_time; }

private:
    // The dialog with its message, bar and estimate, not shown yet.
    void makeDialog(QWidget* window, Qt::WindowModality modality);

    std::unique_ptr<QDialog> m_dialog;
    QProgressBar* m_bar = nullptr;
    QLabel* m_time = nullptr;
    QWidget* m_timeRow = nullptr;
    QEventLoop* m_loop = nullptr;
    bool m_shown = false;
};

} // namespace VtEditor
