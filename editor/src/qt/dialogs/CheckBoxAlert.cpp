/*
 * Asks a modal warning question and reduces the outcome to an answer code plus 0 or 1 for the
 * tick. The static call builds the alert on the stack, adds the buttons and the check box, runs
 * it, and reads both results before the alert and its children go out of scope.
 */
#include "editor/qt/dialogs/CheckBoxAlert.h"

#include "editor/qt/dialogs/AlertSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

namespace VtEditor {

char const* const CheckBoxAlert::objectName = "checkBoxAlert";

CheckBoxAlert::CheckBoxAlert(QWidget* parent) : QMessageBox(parent) {
    setObjectName(QString::fromLatin1(objectName));
}

void CheckBoxAlert::addCheckBoxWithTitle(QString const& title) {
    // setCheckBox() hands the box over to the alert, which deletes it; m_checkbox only points at
    // it.
    m_checkbox = new QCheckBox(title);
    setCheckBox(m_checkbox);
}

int CheckBoxAlert::alertWithMessageText(QString const& message, std::optional<QString> const& defaultButton,
                                        std::optional<QString> const& alternateButton,
                                        std::optional<QString> const& otherButton,
                                        std::optional<QString> const& informativeText,
                                        std::optional<QString> const& checkboxTitle, int* state) {
    CheckBoxAlert alert(QApplication::activeWindow());
    alert.setWindowModality(Qt::ApplicationModal);
    alert.setIcon(QMessageBox::Warning);
    alert.setText(message);
    alert.setWindowTitle(message);
    alert.setInformativeText(informativeText.value_or(QString()));
    QPushButton* const defaultPush = alert.addButton(defaultButton.value_or("OK"), QMessageBox::AcceptRole);
    QPushButton* const alternatePush =
        alternateButton ? alert.addButton(*alternateButton, QMessageBox::RejectRole) : nullptr;
    QPushButton* const otherPush =
        otherButton ? alert.addButton(*otherButton, QMessageBox::ActionRole) : nullptr;
    alert.setDefaultButton(defaultPush);
    if (checkboxTitle) {
        alert.addCheckBoxWithTitle(*checkboxTitle);
        // A state of 3 shows as ticked and, left so, comes back as 1.
        alert.checkbox()->setChecked(state && *state != 0);
    }
    prepareAlert(alert);
    alert.exec();
    // The tick is stored whichever button was clicked; without a check box the state is left
    // alone.
    if (state && alert.checkbox())
        *state = alert.checkbox()->isChecked() ? 1 : 0;
    QAbstractButton* const clicked = alert.clickedButton();
    // A button that was not added is null, so that is ruled out before comparing with
    // clickedButton(), which can be null too.
    if (alternatePush && clicked == alternatePush)
        return AlternateReturn;
    if (otherPush && clicked == otherPush)
        return OtherReturn;
    return DefaultReturn;
}

} // namespace VtEditor
