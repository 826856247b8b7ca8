/*
 * Runs Qt's file dialog for both opening and saving. Each run method calls runPanel with its own
 * mode and object name, and calls setPath only when a file came back, so a cancelled dialog leaves
 * the stored path alone.
 */
#include "editor/cocoa/dialogs/CocoaFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <optional>

namespace VtEditor {

char const* const CocoaOpenDialog::objectName = "openDialog";
char const* const CocoaSaveDialog::objectName = "saveDialog";

namespace {

// The chosen file, or none when cancelled.
std::optional<std::string> runPanel(QFileDialog::AcceptMode mode, char const* name) {
    QFileDialog panel(QApplication::activeWindow(), QString(), QDir::homePath());
    panel.setObjectName(QString::fromLatin1(name));
    panel.setAcceptMode(mode);
    // Opening demands a file that exists, while saving must also accept a name that does not exist
    // yet.
    panel.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    panel.setWindowModality(Qt::ApplicationModal);
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    return panel.selectedFiles().front().toStdString();
}

} // namespace

bool CocoaOpenDialog::run() {
    std::optional<std::string> chosen = runPanel(QFileDialog::AcceptOpen, objectName);
    if (!chosen)
        return false;
    setPath(std::move(*chosen));
    return true;
}

bool CocoaSaveDialog::run() {
    std::optional<std::string> chosen = runPanel(QFileDialog::AcceptSave, objectName);
    if (!chosen)
        return false;
    setPath(std::move(*chosen));
    return true;
}

} // namespace VtEditor
