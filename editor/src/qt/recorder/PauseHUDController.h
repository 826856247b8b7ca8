// The panel that floats above everything while a recording is paused: the name the recording will
// get (editable; backslash, slash and colon are refused) and Delete, Start Over, Resume and Complete.
// Resume and Complete need a name. Each action goes to the application's recorder object. Made once by
// the application shell, given the bundle name when a recording starts, placed and activated when the
// recorder reports "paused", closed when recording resumes or ends. Main thread only.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace VtEditor {

class BlackListFormatter;

class PauseHUDController : public QWidget {
public:
    PauseHUDController();
    ~PauseHUDController() override;

    // Shows the name without its extension.
    void setLumrecName(QString const& name);
    // The name with ".vlrec" unless it ends in it already.
    QString lumrecName() const;
    bool isNameValid() const;
    // In front, with the name's text selected for the keys a click on the panel gives it; the
    // keyboard stays with the window that has it.
    void makeActive();

    void deleteRecording();
    void startOver();
    void resume();
    void complete();

    QLineEdit* nameField() const { return m_lumrecName; }
    QPushButton* completeButton() const { return m_completeButton; }
    QPushButton* resumeButton() const { return m_resumeButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QPushButton* startOverButton() const { return m_startOverButton; }

private:
    void controlTextDidChange();
    // YES when the alternate button (the action's own) was pressed.
    static bool verifyOption(QString const& header, QString const& buttonTitle);

    QLineEdit* m_lumrecName = nullptr;
    QPushButton* m_completeButton = nullptr;
    QPushButton* m_resumeButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_startOverButton = nullptr;
    std::shared_ptr<BlackListFormatter> m_nameFormatter;
};

} // namespace VtEditor
