/*
 * Carries one export flow from its start to a single end call, whichever way it finishes.
 * beginExport() links the reporter and starts the concrete flow; a failed start, an abort and a
 * finished export all meet in callEndHandler(), where m_ended lets only the first through. Steps
 * put off to the event loop watch m_alive, since the exporter may be destroyed before they run.
 * The last export folders sit in a table shared by all exporters and keyed by project.
 */
#include "editor/qt/exporter/Exporter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/UsageTracker.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/exporter/CocoaProducer.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/util/LocalizedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <map>

namespace VtEditor {

char const* const Exporter::cancelAlertName = "exportCancelAlert";

Exporter::Exporter(std::shared_ptr<ZuMediaLib::ZuProject const> project, CocoaProducer* producer,
                   QWidget* window)
    : m_producer(producer), m_window(window), m_project(std::move(project)) {}

// The reporter may be gone before the exporter: the end of the flow has let go of it already.
Exporter::~Exporter() {
    *m_alive = false;
}

// The timer's context is the application, so destroying the exporter does not cancel it. The step
// runs only if the flag still exists and is true, and the weak pointer keeps the pending timer
// from holding the flag alive.
void Exporter::performLater(std::function<void()> step) {
    std::weak_ptr<bool> const alive = m_alive;
    QTimer::singleShot(0, QCoreApplication::instance(), [alive, step = std::move(step)] {
        if (auto const living = alive.lock(); living && *living)
            step();
    });
}

namespace {

// The open document of the project, if any.
EditorDocument const* documentOf(std::shared_ptr<ZuMediaLib::ZuProject const> const& project) {
    // The documents are found by their project; the lookup changes neither.
    return project ? EditorDocument::editorDocumentForProject(
                         std::const_pointer_cast<ZuMediaLib::ZuProject>(project))
                   : nullptr;
}

// Each open project's last export folder, for as long as the project lives.
std::map<std::weak_ptr<ZuMediaLib::ZuProject const>, QString, std::owner_less<>>& lastExportFolders() {
    // Weak keys do not keep a project open, and owner_less orders them by control block, so the
    // order stays valid after a project has gone. Expired entries are dropped at each access.
    static std::map<std::weak_ptr<ZuMediaLib::ZuProject const>, QString, std::owner_less<>> folders;
    std::erase_if(folders, [](auto const& entry) { return entry.first.expired(); });
    return folders;
}

} // namespace

QString Exporter::proposedFileName() const {
    EditorDocument const* const document = documentOf(m_project);
    if (document && !document->currentSavePath.empty())
        return QString::fromStdString(document->displayName());
    return localizedText("Untitled", "Exporter");
}

// A candidate is used only while it is still a folder. If the last export went to /out and that
// was deleted since, a project saved as /work/talk proposes /work.
QString Exporter::proposedFolder() const {
    if (m_project) {
        auto const& folders = lastExportFolders();
        if (auto const last = folders.find(m_project);
            last != folders.end() && QFileInfo(last->second).isDir())
            return last->second;
    }
    EditorDocument const* const document = documentOf(m_project);
    if (document && !document->currentSavePath.empty()) {
        QString const folder =
            QFileInfo(QString::fromStdString(document->currentSavePath)).absoluteDir().absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

ExportSavePanel* Exporter::createSavePanel() const {
    auto* panel = new ExportSavePanel(window());
    panel->setDirectory(proposedFolder());
    std::weak_ptr<ZuMediaLib::ZuProject const> const project = m_project;
    // The handler captures the project, not the exporter, so it works even if the panel outlives
    // the exporter. The weak pointer keeps an open panel from prolonging the project's life.
    QObject::connect(panel, &QDialog::accepted, panel, [panel, project] {
        if (!project.expired() && !panel->filename().isEmpty())
            lastExportFolders()[project] = QFileInfo(panel->filename()).absolutePath();
    });
    return panel;
}

// The cancel handler is set before the flow starts, so the reporter can already cancel during the
// first step. After a failed start the end call comes last, as it may destroy this object.
void Exporter::beginExport(ProgressReporter* progressReporter, EndHandler endHandler) {
    m_progressReporter = progressReporter;
    m_endHandler = std::move(endHandler);
    if (m_progressReporter)
        m_progressReporter->setCancelHandler(this);
    if (!beginExport())
        callEndHandler(false);
}

void Exporter::exportCancelled() {
    QMessageBox alert(m_window);
    alert.setObjectName(cancelAlertName);
    alert.setIcon(QMessageBox::Warning);
    alert.setText(localizedText("Do you want to continue exporting?", "Export"));
    alert.setInformativeText(localizedText("Your export progress will be lost if you abort.", "Export"));
    QPushButton* const goOn = alert.addButton(localizedText("Continue", ""), QMessageBox::AcceptRole);
    QPushButton* const abort = alert.addButton(localizedText("Abort", ""), QMessageBox::RejectRole);
    alert.setDefaultButton(goOn);
    alert.setEscapeButton(goOn);
    prepareAlert(alert);
    alert.exec();
    // exec() keeps events running, so the flow may end while the question is open; m_ended is
    // checked to avoid stopping it a second time.
    if (alert.clickedButton() != abort || m_ended)
        return;
    if (m_producer)
        m_producer->cancel();
    cancelUpload();
    if (m_progressReporter)
        m_progressReporter->hide();
    callEndHandler(false);
}

void Exporter::reportProductionStats() const {
    // Without a producer the size counts as 0 and nothing is recorded. A shared file of 5000000
    // bytes adds 1 to the export count, 1 to the share key and 5000000 to the size counter.
    long long const size = m_producer ? m_producer->exportedFileSize() : 0;
    if (size <= 0)
        return;
    UsageTracker* const tracker = UsageTracker::instance();
    if (!tracker)
        return;
    tracker->increaseCountForKey(UsageTracker::ExportCount, 1);
    std::string const shareKey = usageTrackingShareKey();
    if (!shareKey.empty())
        tracker->increaseCountForKey(shareKey, 1);
    tracker->updateProjectStats(m_project);
    tracker->increaseCountForKey(UsageTracker::ExportFileSize, size);
}

void Exporter::callEndHandler(bool success) {
    if (m_ended)
        return;
    // Set before anything else runs, so a nested call from the statistics or the end function
    // returns at once.
    m_ended = true;
    if (success)
        reportProductionStats();
    // The reporter must let go of this object before the end function can destroy it.
    if (m_progressReporter)
        m_progressReporter->setCancelHandler(nullptr);
    // The end function may destroy this exporter: nothing of it is touched afterwards.
    EndHandler const end = std::move(m_endHandler);
    // The function now lives in a local, so it survives the exporter's destruction while it runs.
    // A moved-from std::function has an unspecified state, hence the explicit clearing.
    m_endHandler = nullptr;
    if (end)
        end(success);
}

} // namespace VtEditor
