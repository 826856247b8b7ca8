/*
 * Builds a message box from up to three titles, runs it, and turns the clicked button back into a
 * position. The vector of buttons links the two halves: one slot for each title, in order.
 */
#include "editor/qt/widgets/CocoaChoiceDialog.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/dialogs/AlertSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <vector>

namespace VtEditor {

char const* const CocoaChoiceDialog::objectName = "choiceDialog";

int CocoaChoiceDialog::choose(std::string const& title, std::string const& message,
                              std::string const& firstButtonTitle, std::string const& secondButtonTitle,
                              std::string const& thirdButtonTitle) {
    QWidget* const window =
        this->window && this->window->isVisible() ? this->window : QApplication::activeWindow();
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(title), {},
                    window);
    box.setObjectName(QString::fromLatin1(objectName));
    box.setInformativeText(QString::fromStdString(message));
    box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);

    // Escape (and closing the box) takes the button called Cancel; without one it chooses nothing.
    std::string const cancel = Localizer::localizeString("Cancel", "Cancel");
    std::vector<QAbstractButton*> buttons;
    std::string const first = firstButtonTitle.empty() ? std::string("OK") : firstButtonTitle;
    for (std::string const* text : {&first, &secondButtonTitle, &thirdButtonTitle}) {
        // An empty title keeps its slot as null, so positions do not shift: with "Yes", "" and
        // "Cancel", choosing Cancel returns 2.
        if (text->empty()) {
            buttons.push_back(nullptr);
            continue;
        }
        // The match is against the localized word, so a caller's title must be localized the same
        // way to get the reject role.
        QMessageBox::ButtonRole const role =
            *text == cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons.push_back(box.addButton(QString::fromStdString(*text), role));
    }
    // The first slot is never null, because an empty first title became "OK" above.
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    prepareAlert(box);
    box.exec();
    QAbstractButton* const chosen = box.clickedButton();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The null test keeps a box closed without a clicked button from matching an empty slot.
        if (buttons[i] && buttons[i] == chosen)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace VtEditor
