/*
 * Asks the user for a replacement of missing media and reports what is missing or does not fit.
 * askUserToLocateFileForSource joins the parts: the source's stats give the old path, the panel
 * gives the new one, and the document relinks the source if the file is compatible. The panel
 * blocks until it is answered, whereas the reports are opened and return at once, so the calling
 * code goes on while they are still on screen.
 */
#include "editor/qt/documents/MissingFileDialogs.h"

#include "editor/core/project/MissingFileHandlers.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/FileNameAccViewController.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "vtlog/Log.h"

#include <QFileDialog>
#include <QMessageBox>
#include <exception>
#include <filesystem>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

std::string text(std::string const& key, std::string const& table) {
    return Localizer::localizeString(key, table);
}

// A window-modal alert with one "Close" button, left to close itself.
void showSheet(QWidget* window, char const* name, std::string const& message,
               std::string const& informative) {
    // On the heap because open() returns while the alert is still showing; closing it deletes it.
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), QString::fromStdString(message),
                                QMessageBox::NoButton, window);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(QString::fromStdString(informative));
    box->addButton(QString::fromStdString(text("Close", "")), QMessageBox::AcceptRole);
    prepareAlert(*box);
    // Window modality needs a window to block. Without one the alert blocks the whole application
    // instead.
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

} // namespace

std::optional<std::vector<std::string>> CocoaSelectMissingFileUtils::selectMissingFileWithFilePathAndName(
    std::string const& oldPath, bool canChooseDirectories, bool canChooseMultipleItems, QWidget* parent) {
    QFileDialog panel(parent);
    panel.setObjectName("LocateMissingFile");
    // Set before the accessory is made: its label goes into the layout of Qt's own dialog and its
    // filter into that dialog's model, neither of which a native panel offers.
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's panel chooses files or folders, not both: a recording bundle is chosen by its screen movie.
    static_cast<void>(canChooseDirectories);
    panel.setFileMode(canChooseMultipleItems ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    panel.setWindowTitle(QString::fromStdString(text("Locate Missing File", "Editor")));
    panel.setLabelText(QFileDialog::Accept, QString::fromStdString(text("Select", "Editor")));
    panel.setDirectory(QString::fromStdString(fs::path(oldPath).parent_path().string()));
    std::string message = text("Please select the file named - %@", "Editor");
    // For "/media/intro.mov" the mark becomes "intro.mov". Only the first mark is replaced, and a
    // translation without one is shown as it stands.
    if (auto const at = message.find("%@"); at != std::string::npos)
        message.replace(at, 2, fs::path(oldPath).filename().string());
    // The message and the filter that keeps the insides of recording bundles out of the list.
    auto* accessory = new FileNameAccViewController(panel);
    accessory->setFileMissingMsg(message);
    if (panel.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::string> chosen;
    for (QString const& file : panel.selectedFiles())
        chosen.push_back(file.toStdString());
    return chosen;
}

void CocoaSelectMissingFileUtils::reportMissingFilesWithBadFileList(
    std::vector<std::string> const& badFileList, QWidget* window) {
    if (badFileList.empty())
        return;
    showSheet(window, "MissingFilesReport", text("MediaBin - Files Missing", "MediaBin"),
              SelectMissingFileUtils::missingFilesReportText(badFileList));
}

void CocoaSelectMissingFileUtils::reportIncompatibleFile(std::string const& path, QWidget* window) {
    if (path.empty())
        return;
    showSheet(
        window, "IncompatibleFileReport", text("Unable to update file", "MediaBin"),
        text("The selected file is not compatible. The file must be the same format and duration as the "
             "original file.",
             "MediaBin"));
}

bool CocoaSelectMissingFileUtils::askUserToLocateFileForSource(
    std::shared_ptr<VtMediaLib::Source const> const& source, EditorDocument& document) {
    // Without file stats there is no old path to start the panel from, so the user is not asked
    // and sees no report.
    if (!source || !source->mediaFileStats())
        return false;
    std::string const oldPath = source->mediaFileStats()->filename();
    std::optional<std::vector<std::string>> const chosen =
        selectMissingFileWithFilePathAndName(oldPath, true, false, document.window());
    // Cancelling ends quietly; only a file that was chosen and then refused brings up the report.
    if (!chosen || chosen->empty())
        return false;
    std::string const& newPath = chosen->front();
    VtLog::info("file selected ", newPath);
    // Stays false unless updateSource itself returns true. An incompatible file, a relink that was
    // turned down and an exception from either step therefore all end in the same report below.
    bool answer = false;
    try {
        if (SelectMissingFileUtils::isCompatibleFile(newPath, source))
            answer = document.updateSource(source, oldPath, newPath);
    } catch (std::exception const& exception) {
        VtLog::error("Error on replacing file for source e.what = ", exception.what());
        answer = false;
    }
    if (!answer)
        reportIncompatibleFile(newPath, document.window());
    return answer;
}

} // namespace VtEditor
