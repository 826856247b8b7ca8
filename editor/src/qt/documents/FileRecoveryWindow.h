// The small "FileRecovery" window shown while an interrupted recording is brought back: which movie
// is being rebuilt and a bar from 0 to 100. It is the view of the recording recoverer; the worker's
// label and progress reach the window through queued calls on the main thread.
#pragma once

#include "editor/core/project/RecordingRecoverer.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace VtEditor {

class FileRecoveryWindow : public QDialog, public RecordingRecoveryView {
public:
    explicit FileRecoveryWindow(QWidget* parent = nullptr);

    // Recovers the bundle with this window as its view; true when it was brought back. Main thread.
    static bool recoverRecordingAtPath(std::string const& bundlePath, QWidget* parent = nullptr);

    void show() override;
    void hide() override;
    void serveEvents(double seconds) override;
    void showFailure(std::string const& message, std::string const& informativeText) override;
    void setLabel(std::string const& text) override;
    void setProgress(double percent) override;

    QLabel* progressLabel() const { return m_label; }
    QProgressBar* progressIndicator() const { return m_indicator; }

private:
    QLabel* m_label;
    QProgressBar* m_indicator;
};

} // namespace VtEditor
