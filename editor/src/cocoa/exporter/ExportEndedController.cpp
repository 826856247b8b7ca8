/*
 * Tells the user how an export ended, then calls the stored handler. Both display methods build
 * their message box in showSheet, which returns while the box is still open; the box's finished
 * signal leads to alertDidEnd, which may reveal the exported file before the handler runs. The
 * destination path and the handler are read only at that point, not when the box opens.
 */
#include "editor/cocoa/exporter/ExportEndedController.h"

#include "editor/cocoa/dialogs/AlertSupport.h"
#include "editor/cocoa/util/LocalizedText.h"
#include "vtlog/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace VtEditor {

char const* const ExportEndedController::successSheetName = "exportFinishedSheet";
char const* const ExportEndedController::failureSheetName = "exportFailedSheet";

namespace {

constexpr char kFileManagerService[] = "org.freedesktop.FileManager1";

} // namespace

ExportEndedController::ExportEndedController() = default;

ExportEndedController::~ExportEndedController() {
    if (m_sheet) {
        // A sheet still open ends nothing any more.
        QObject::disconnect(m_sheet, nullptr, this, nullptr);
        m_sheet->deleteLater();
    }
}

void ExportEndedController::displayPostExportSheetOn(QWidget* window) {
    showSheet(window, true);
}

void ExportEndedController::displayPostFailedExportSheetOn(QWidget* window) {
    showSheet(window, false);
}

void ExportEndedController::showSheet(QWidget* window, bool succeeded) {
    auto* sheet = new QMessageBox(window);
    sheet->setObjectName(succeeded ? successSheetName : failureSheetName);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // With a window only that window is blocked; without one the box blocks the whole application.
    sheet->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    sheet->setIcon(succeeded ? QMessageBox::Information : QMessageBox::Warning);
    sheet->setText(succeeded ? localizedText("Export finished", "Exporter")
                             : localizedText("Export Failed", "Exporter"));
    sheet->setWindowTitle(sheet->text());
    if (!succeeded)
        sheet->setInformativeText(
            localizedText("Exporting of the project was unable to finish successfully.", "Exporter"));
    QPushButton* const close = sheet->addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    QPushButton* reveal = nullptr;
    if (succeeded)
        reveal = sheet->addButton(localizedText("Show in Folder", ""), QMessageBox::ActionRole);
    sheet->setDefaultButton(close);
    sheet->setEscapeButton(close);
    prepareAlert(*sheet);
    m_sheet = sheet;
    connect(sheet, &QMessageBox::finished, this, [this, sheet, reveal] {
        // On failure reveal is null, and testing it first keeps a null clickedButton() from
        // matching it. Close and Escape both give the default return.
        alertDidEnd(reveal && sheet->clickedButton() == reveal ? kAlternateReturn : kDefaultReturn);
    });
    sheet->open();
}

void ExportEndedController::alertDidEnd(int returnCode) {
    // Cleared before anything else, so that a destructor reached through the handler does not
    // touch the closing box.
    m_sheet = nullptr;
    if (returnCode == kAlternateReturn && !m_destinationPath.empty())
        revealInFileManager(m_destinationPath);
    // The handler may end the flow and destroy the exporter that owns this controller.
    std::function<void()> const handler = m_handler;
    // Runs the local copy, which stays alive even if m_handler is destroyed during the call. No
    // member may be used after this.
    if (handler)
        handler();
}

bool ExportEndedController::revealInFileManager(std::string const& path) {
    QFileInfo const info(QString::fromStdString(path));
    QString const absolute = info.absoluteFilePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface()) {
        QDBusConnectionInterface* const names = bus.interface();
        // A file manager that is not running yet counts too if the bus can start it, because the
        // call itself then launches it.
        bool const present = names->isServiceRegistered(kFileManagerService).value() ||
                             names->activatableServiceNames().value().contains(kFileManagerService);
        if (present) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                kFileManagerService, "/org/freedesktop/FileManager1", kFileManagerService, "ShowItems");
            call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
            // Not waited for: the file manager may take its time to come up.
            if (bus.send(call))
                return true;
        }
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath())))
        return true;
    VtLog::error("ExportEndedController: no file manager shows ", path);
    return false;
}

} // namespace VtEditor
