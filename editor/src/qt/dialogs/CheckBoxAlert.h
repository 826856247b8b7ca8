// An alert with a check box, for confirmations the user can silence ("Don't show again"). Its texts
// are shown verbatim. Main thread only.
#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

class QCheckBox;

namespace VtEditor {

class CheckBoxAlert : public QMessageBox {
public:
    // The platform's modal answers of an alert's three buttons.
    enum Answer { DefaultReturn = 1, AlternateReturn = 0, OtherReturn = -1 };

    CheckBoxAlert(QWidget* parent = nullptr);

    // Asks modally. The default button reads "OK" without a title; the alternate and other buttons
    // are there only with a title; without informative text it is empty. With a check-box title a
    // check box shows, ticked when the state holds non-zero (unticked without a state); afterwards
    // the state gets 1 for ticked and 0 for unticked.
    static int alertWithMessageText(QString const& message, std::optional<QString> const& defaultButton,
                                    std::optional<QString> const& alternateButton,
                                    std::optional<QString> const& otherButton,
                                    std::optional<QString> const& informativeText,
                                    std::optional<QString> const& checkboxTitle, int* state);

    // Adds a check box with the title below the texts.
    void addCheckBoxWithTitle(QString const& title);
    QCheckBox* checkbox() const { return m_checkbox; }
    QWidget* panel() { return this; }

    // The alert's object name, by which tests find it.
    static char const* const objectName;

private:
    QCheckBox* m_checkbox = nullptr;
};

} // namespace VtEditor
