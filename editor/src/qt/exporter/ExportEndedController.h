// The outcome sheet of a local export: "Export finished" with Close and "Show in Folder", or
// "Export Failed" with Close and the reasons the export gave, window-modal on the project window.
// When it closes, Show in Folder selects the destination in the file manager; then the handler ends
// the flow. Owned by its exporter; main thread only.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <string>

class QWidget;

namespace VtEditor {

class ExportEndedController : public QObject {
public:
    static constexpr int kDefaultReturn = 1;
    static constexpr int kAlternateReturn = 0;
    // The sheets' object names, by which tests find them.
    static char const* const successSheetName;
    static char const* const failureSheetName;
    // The alert that says no file manager could show an item.
    static char const* const revealFailedAlertName;

    ExportEndedController();
    ~ExportEndedController() override;

    void setDestinationPath(std::string path) { m_destinationPath = std::move(path); }
    std::string const& destinationPath() const { return m_destinationPath; }
    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    // Why the export failed, a line each, shown under the failure sheet's own sentence.
    void setFailureReasons(QStringList reasons) { m_failureReasons = std::move(reasons); }

    void displayPostExportSheetOn(QWidget* window);
    void displayPostFailedExportSheetOn(QWidget* window);
    // The sheets' end: the alternate return reveals the destination, then the handler runs.
    void alertDidEnd(int returnCode);

    QMessageBox* sheet() const { return m_sheet.data(); }

    // Selects the item in a file manager window: the desktop's file manager service
    // (org.freedesktop.FileManager1 ShowItems on the session bus) when it is there, else the folder
    // that holds it opened by the desktop. When nothing can show it, at once or once the desktop's
    // opener has given up, an alert on the window (on its own without one) names the item's folder.
    // False when it is known at once that nothing shows it.
    static bool revealInFileManager(std::string const& path, QWidget* window);

private:
    void showSheet(QWidget* window, bool succeeded);

    std::string m_destinationPath;
    QStringList m_failureReasons;
    QPointer<QWidget> m_window;
    std::function<void()> m_handler;
    QPointer<QMessageBox> m_sheet;
};

} // namespace VtEditor
