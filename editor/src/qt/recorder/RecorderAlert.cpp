/*
 * Builds a modal message box from a set of texts, runs it and turns the clicked button into 1, 0
 * or -1. The optional buttons exist only when their texts are given, and their pointers are kept
 * to recognise the click afterwards. The text lookup at the end is a separate helper: the alert
 * itself translates nothing.
 */
#include "editor/qt/recorder/RecorderAlert.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "vtlog/Log.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace VtEditor {

int RecorderAlert::run(RecorderAlertTexts const& texts, Style style, bool topMost) {
    QMessageBox box;
    box.setIcon(style == Style::Critical        ? QMessageBox::Critical
                : style == Style::Informational ? QMessageBox::Information
                                                : QMessageBox::Warning);
    box.setText(texts.message);
    box.setInformativeText(texts.informative);
    QPushButton* defaultButton = box.addButton(texts.defaultButton, QMessageBox::AcceptRole);
    // An empty text means no button, and the pointer stays null. The checks after exec() need that
    // null test, or a null clickedButton() would match a missing button.
    QPushButton* alternateButton = texts.alternateButton.isEmpty()
                                       ? nullptr
                                       : box.addButton(texts.alternateButton, QMessageBox::RejectRole);
    QPushButton* otherButton = texts.otherButton.isEmpty()
                                   ? nullptr
                                   : box.addButton(texts.otherButton, QMessageBox::DestructiveRole);
    box.setDefaultButton(defaultButton);
    // Escape answers the alternate button when there is one, as the platform's alerts do.
    box.setEscapeButton(alternateButton ? alternateButton : defaultButton);
    // Set before the box is shown, because changing a window flag in Qt hides a visible window.
    if (topMost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    prepareAlert(box);
    // What the user was told stays in the log, where a report of the failure finds it.
    VtLog::info("Recorder alert: ", texts.message.toStdString(), ": ", texts.informative.toStdString());
    box.exec();
    QAbstractButton const* clicked = box.clickedButton();
    if (clicked == defaultButton)
        return 1;
    if (alternateButton && clicked == alternateButton)
        return 0;
    if (otherButton && clicked == otherButton)
        return -1;
    // Reached when the clicked button matched none of the three; the answer is then the same as
    // for Escape.
    return alternateButton ? 0 : 1;
}

QString recorderText(char const* key, char const* table) {
    return QString::fromStdString(Localizer::localizeString(key, table));
}

} // namespace VtEditor
