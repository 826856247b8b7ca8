#include "editor/qt/exporter/ExportEndedController.h"

#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/util/FormatText.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace VtEditor {

char const* const ExportEndedController::successSheetName = "exportFinishedSheet";
char const* const ExportEndedController::failureSheetName = "exportFailedSheet";
char const* const ExportEndedController::revealFailedAlertName = "revealFailedAlert";

namespace {

constexpr char kFileManagerService[] = "org.freedesktop.FileManager1";

// Tells the user that no file manager shows the item and where it is, so that they can go there
// themselves; the folder can be selected and copied.
void showRevealFailure(QString const& item, QWidget* window) {
    VtLog::error("ExportEndedController: no file manager shows ", item.toStdString());
    QFileInfo const info(item);
    auto* alert = new QMessageBox(window);
    alert->setObjectName(ExportEndedController::revealFailedAlertName);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    alert->setIcon(QMessageBox::Warning);
    alert->setWindowTitle(localizedText("Show in Folder", ""));
    alert->setText(formatWithObjects(localizedText("No file manager could show \"%@\".", "Exporter"),
                                     {info.fileName()}));
    alert->setInformativeText(formatWithObjects(localizedText("It is in the folder %@", "Exporter"),
                                                {QDir::toNativeSeparators(info.absolutePath())}));
    alert->setTextInteractionFlags(Qt::TextSelectableByMouse);
    alert->addButton(localizedText("OK", ""), QMessageBox::AcceptRole);
    prepareAlert(*alert);
    alert->open();
}

// The desktop's opener (xdg-open) shows the folder, or ends with a failure status when nothing on
// this desktop opens folders; only then is the user told, when it ends. It may run as long as the
// program it starts, so nothing waits for it. Its output is the program's own, passed through.
void openFolderWith(QString const& opener, QString const& item, QWidget* window) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({QUrl::fromLocalFile(QFileInfo(item).absolutePath()).toString()});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QPointer<QWidget> const on(window);
    QObject::connect(process, &QProcess::finished, process,
                     [process, item, on](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             showRevealFailure(item, on.data());
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, item, on](QProcess::ProcessError error) {
                         // A process that started reports its end through finished.
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         showRevealFailure(item, on.data());
                     });
    process->start();
}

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
    m_window = window;
    auto* sheet = new QMessageBox(window);
    sheet->setObjectName(succeeded ? successSheetName : failureSheetName);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    sheet->setIcon(succeeded ? QMessageBox::Information : QMessageBox::Warning);
    sheet->setText(succeeded ? localizedText("Export finished", "Exporter")
                             : localizedText("Export Failed", "Exporter"));
    sheet->setWindowTitle(sheet->text());
    if (!succeeded) {
        QString text =
            localizedText("Exporting of the project was unable to finish successfully.", "Exporter");
        if (!m_failureReasons.isEmpty())
            text += "\n\n" + m_failureReasons.join('\n');
        sheet->setInformativeText(text);
        sheet->setTextFormat(Qt::PlainText);
        // A reason names a file by its whole path: the box widens so that the path is broken across
        // lines as little as it can, within the widest box of this kind (the screen's width less
        // 480 pixels, at most 1000, less the icon and margins).
        if (auto* label = sheet->findChild<QLabel*>("qt_msgbox_informativelabel")) {
            int widest = 0;
            for (QString const& reason : m_failureReasons)
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(reason));
            QScreen const* screen = window ? window->screen() : QGuiApplication::primaryScreen();
            int const room = std::min(screen ? screen->availableGeometry().width() - 480 : 800, 1000) - 140;
            label->setMinimumWidth(std::clamp(widest + 8, 0, std::max(room, 0)));
        }
    }
    QPushButton* const close = sheet->addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    QPushButton* reveal = nullptr;
    if (succeeded)
        reveal = sheet->addButton(localizedText("Show in Folder", ""), QMessageBox::ActionRole);
    sheet->setDefaultButton(close);
    sheet->setEscapeButton(close);
    prepareAlert(*sheet);
    m_sheet = sheet;
    connect(sheet, &QMessageBox::finished, this, [this, sheet, reveal] {
        alertDidEnd(reveal && sheet->clickedButton() == reveal ? kAlternateReturn : kDefaultReturn);
    });
    sheet->open();
}

void ExportEndedController::alertDidEnd(int returnCode) {
    m_sheet = nullptr;
    if (returnCode == kAlternateReturn && !m_destinationPath.empty())
        revealInFileManager(m_destinationPath, m_window.data());
    // The handler may end the flow and destroy the exporter that owns this controller.
    std::function<void()> const handler = m_handler;
    if (handler)
        handler();
}

bool ExportEndedController::revealInFileManager(std::string const& path, QWidget* window) {
    QFileInfo const info(QString::fromStdString(path));
    QString const absolute = info.absoluteFilePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface()) {
        QDBusConnectionInterface* const names = bus.interface();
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
    if (QString const opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        !opener.isEmpty()) {
        openFolderWith(opener, absolute, window);
        return true;
    }
    // Without the desktop's opener Qt knows a few others (a desktop's own, a web browser).
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath())))
        return true;
    showRevealFailure(absolute, window);
    return false;
}

} // namespace VtEditor
