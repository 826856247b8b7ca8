/*
 * Stands in for the platform beneath the core's window: the window's operations record their name
 * first, then store arguments for the test to read or answer from a field it set. Main-thread
 * calls made on another thread go into a mutex-guarded queue and run only when `runPosted` is
 * called. The factory, installed for a scope, supplies that executor and the headless widgets.
 */
#include "support/HeadlessMainEditorWindow.h"

#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/widgets/SegmentedButtonWidget.h"
#include "support/HeadlessWidgetFactory.h"

#include <algorithm>

using namespace VtEditor;

namespace VtEditorTest {

void QueuedMainThreadExecutor::executeOnMainThread(std::function<void()> function,
                                                   std::shared_ptr<ExecutionGuard> guard, bool) {
    // On the main thread the call runs before this returns, so it overtakes calls already queued
    // by other threads; if its guard is no longer safe it is dropped.
    if (isOnMainThread()) {
        if (!guard || guard->isSafe())
            function();
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted.push_back({std::move(function), std::move(guard)});
}

void QueuedMainThreadExecutor::executeOnNewThread(std::function<void()> function) {
    // Nothing joins a detached thread, so whatever the function refers to must stay alive until it
    // ends.
    std::thread(std::move(function)).detach();
}

int QueuedMainThreadExecutor::runPosted() {
    std::vector<Posted> posted;
    {
        // Swapping the queue out under the lock lets the calls run unlocked, so a call may read
        // `pendingCalls` without deadlock. What other threads post meanwhile waits for the next
        // `runPosted`.
        std::lock_guard<std::mutex> lock(m_mutex);
        posted.swap(m_posted);
    }
    int ran = 0;
    for (Posted& call : posted) {
        // The guard is asked at run time because it may have turned unsafe since posting. With
        // three calls queued and one guard unsafe, two run, 2 is returned and the third is
        // discarded.
        if (call.guard && !call.guard->isSafe())
            continue;
        call.function();
        ++ran;
    }
    return ran;
}

int QueuedMainThreadExecutor::pendingCalls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_posted.size());
}

AbstractWidgetFactory* HeadlessWindowObjectFactory::createWidgetFactory() const {
    return &HeadlessWidgetFactory::instance();
}

Executor* HeadlessWindowObjectFactory::createExecutor() const {
    ++executorsMade;
    return new QueuedMainThreadExecutor();
}

QueuedMainThreadExecutor& HeadlessWindowObjectFactory::queuedExecutor() const {
    // The reference cast throws `std::bad_cast` if the executor in place is of another kind.
    return dynamic_cast<QueuedMainThreadExecutor&>(*executor());
}

InstalledWindowFactory::InstalledWindowFactory() {
    EditorObjectFactory::setInstance(&m_factory);
}

InstalledWindowFactory::~InstalledWindowFactory() {
    EditorObjectFactory::setInstance(nullptr);
}

HeadlessMainEditorWindow* HeadlessMainEditorWindow::create(AbstractEditorObjectFactory* factory,
                                                           Rect const& geometry) {
    return new HeadlessMainEditorWindow(factory, geometry);
}

HeadlessMainEditorWindow::HeadlessMainEditorWindow(AbstractEditorObjectFactory* factory, Rect const& geometry)
    : MainEditorWindow(factory), HeadlessWidget(geometry, nullptr) {}

HeadlessMainEditorWindow::~HeadlessMainEditorWindow() {
    // The window's widgets go while this headless half still stands beneath them.
    shutDown();
}

RTFHandler* HeadlessMainEditorWindow::createRTFHandlerForCaptionFile(std::string const&) {
    record("createRTFHandlerForCaptionFile");
    return nullptr;
}

bool HeadlessMainEditorWindow::presentImportSourcesDialog(std::vector<std::string>& paths) {
    record("presentImportSourcesDialog");
    // An empty choice answers false and leaves `paths` untouched; otherwise the caller's list is
    // replaced, not extended.
    if (chosenImportPaths.empty())
        return false;
    paths = chosenImportPaths;
    return true;
}

void HeadlessMainEditorWindow::reportPartlyReadCaptionFile(std::string const& path, int skipped,
                                                           std::string const& firstSkipped) {
    record("reportPartlyReadCaptionFile");
    partlyReadCaptionReports.push_back(partlyReadCaptionsText(path, skipped, firstSkipped));
}

void HeadlessMainEditorWindow::reportUnsupportedOrDamagedImport(std::vector<std::string> const& paths) {
    record("reportUnsupportedOrDamagedImport");
    reportedImports.push_back(paths);
}

std::string HeadlessMainEditorWindow::defaultMediaPath() {
    return recorded("defaultMediaPath", mediaPath);
}

void HeadlessMainEditorWindow::addDefaultExtensions(std::vector<std::string>& extensions) {
    record("addDefaultExtensions");
    // Appends, so entries the caller already has stay in front.
    extensions.insert(extensions.end(), defaultExtensions.begin(), defaultExtensions.end());
}

void HeadlessMainEditorWindow::setDocumentEdited(bool edited) {
    record("setDocumentEdited");
    editedMarks.push_back(edited);
}

void HeadlessMainEditorWindow::exportEnded(bool succeeded) {
    record("exportEnded");
    exportResults.push_back(succeeded);
}

void HeadlessMainEditorWindow::promptForTOCEntryTitleAtTime(
    std::string const& title, VtMediaLib::SafeRational const&,
    std::shared_ptr<VtMediaLib::Parametric const> owner,
    std::shared_ptr<VtMediaLib::Parameter<std::string>> marker) {
    record("promptForTOCEntryTitleAtTime");
    // The shared pointers keep owner and marker alive while the prompt is listed; the time is not
    // kept.
    titlePrompts.push_back({title, std::move(owner), std::move(marker)});
}

int HeadlessMainEditorWindow::selectLanguage(std::vector<std::string> const& languages) {
    record("selectLanguage");
    offeredLanguages.push_back(languages);
    return chosenLanguage;
}

int HeadlessMainEditorWindow::callCount(std::string const& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

void HeadlessMainEditorWindow::adoptViewButton(SegmentedButtonWidget* button) {
    m_viewButton = button;
}

} // namespace VtEditorTest
