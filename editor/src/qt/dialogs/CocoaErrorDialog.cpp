/*
 * Runs an error box modally and repeats it for as long as the user leaves it through the help
 * button. The help opener is one process-wide function shared by the dialogs, so a single
 * setHelpOpener() call serves later show() calls on any of them.
 */
#include "editor/qt/dialogs/CocoaErrorDialog.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/dialogs/AlertSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace VtEditor {

char const* const CocoaErrorDialog::objectName = "errorDialog";

namespace {

std::function<void(std::string const&)>& helpOpener() {
    static std::function<void(std::string const&)> opener;
    return opener;
}

} // namespace

void CocoaErrorDialog::setHelpOpener(std::function<void(std::string const& anchor)> opener) {
    helpOpener() = std::move(opener);
}

void CocoaErrorDialog::show(std::string const& message, std::string const& informativeText,
                            std::string const& helpAnchor) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(message), QString::fromStdString(message),
                    {}, QApplication::activeWindow());
    box.setObjectName(QString::fromLatin1(objectName));
    box.setInformativeText(QString::fromStdString(informativeText));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* const close = box.addButton(QString::fromStdString(Localizer::localizeString("Close", "")),
                                             QMessageBox::AcceptRole);
    box.setDefaultButton(close);
    // With a help button the box has two buttons and neither has the reject role, so Qt would not
    // pick one for Escape by itself.
    box.setEscapeButton(close);
    QPushButton* const help = helpAnchor.empty() ? nullptr : box.addButton(QMessageBox::Help);
    prepareAlert(box);
    // The help button opens the help and leaves the alert up.
    do {
        // A click on help ends exec() as well, so the same box has to be run again.
        box.exec();
        // Calling an empty std::function throws, hence the test for an opener.
        if (help && box.clickedButton() == help && helpOpener())
            helpOpener()(helpAnchor);
    } while (help && box.clickedButton() == help);
}

} // namespace VtEditor
