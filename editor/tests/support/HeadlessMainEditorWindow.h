// The tests' project window: the core's MainEditorWindow over the headless widget half, with every
// platform operation recorded in `calls` (in order, by name) and answered from fields a test sets
// (the preferences, the import dialog's choice, the recorder window). Made as the document makes
// one: constructed, then `configure`d with a project. The editor-object factory it is made with
// makes its widgets headless and posts main-thread calls to a queue the test runs
// (`HeadlessWindowObjectFactory`). Main thread only, like every window.
#pragma once

#include "editor/core/widgets/MainEditorWindow.h"
#include "support/HeadlessWidget.h"
#include "support/TestEditorObjectFactory.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VtEditorTest {

// The main thread is the thread that made it. Calls posted from another thread wait in a queue until
// the main thread runs `runPosted`; on the main thread a call runs at once.
class QueuedMainThreadExecutor : public VtEditor::Executor {
public:
    QueuedMainThreadExecutor() : m_mainThread(std::this_thread::get_id()) {}

    void executeOnMainThread(std::function<void()> function, std::shared_ptr<VtEditor::ExecutionGuard> guard,
                             bool wait) override;
    void executeOnNewThread(std::function<void()> function) override;
    bool isOnMainThread() const override { return std::this_thread::get_id() == m_mainThread; }

    // Runs the posted calls in order, each only when its guard is empty or still safe; how many ran.
    int runPosted();
    int pendingCalls() const;

private:
    struct Posted {
        std::function<void()> function;
        std::shared_ptr<VtEditor::ExecutionGuard> guard;
    };
    std::thread::id m_mainThread;
    mutable std::mutex m_mutex;
    std::vector<Posted> m_posted;
};

// The test factory with the headless widget factory and the queued executor.
class HeadlessWindowObjectFactory : public TestEditorObjectFactory {
public:
    VtEditor::AbstractWidgetFactory* createWidgetFactory() const override;
    VtEditor::Executor* createExecutor() const override;
    // The process's executor, as the window sees it.
    QueuedMainThreadExecutor& queuedExecutor() const;
};

// Installs a HeadlessWindowObjectFactory for a test's scope.
class InstalledWindowFactory {
public:
    InstalledWindowFactory();
    ~InstalledWindowFactory();
    InstalledWindowFactory(InstalledWindowFactory const&) = delete;
    InstalledWindowFactory& operator=(InstalledWindowFactory const&) = delete;
    HeadlessWindowObjectFactory& factory() { return m_factory; }

private:
    HeadlessWindowObjectFactory m_factory;
};

class HeadlessMainEditorWindow : public VtEditor::MainEditorWindow, public HeadlessWidget {
public:
    // A window of that geometry (its place on the screen), owned by the caller and given up with
    // `Widget::deleteWidget` (or held by `Owned`).
    static HeadlessMainEditorWindow* create(VtEditor::AbstractEditorObjectFactory* factory,
                                            VtEditor::Rect const& geometry);
    struct GiveUp {
        void operator()(HeadlessMainEditorWindow* window) const { VtEditor::Widget::deleteWidget(window); }
    };
    using Owned = std::unique_ptr<HeadlessMainEditorWindow, GiveUp>;

    HeadlessMainEditorWindow(VtEditor::AbstractEditorObjectFactory* factory, VtEditor::Rect const& geometry);
    ~HeadlessMainEditorWindow() override;

    // ----- platform operations -------------------------------------------------------------------
    void addSourceBinSentries() override { record("addSourceBinSentries"); }
    void saveFrameAs() override { record("saveFrameAs"); }
    void shareToSharevale() override { record("shareToSharevale"); }
    void shareToPellux() override { record("shareToPellux"); }
    void shareToYouTube() override { record("shareToYouTube"); }
    void shareToITunes() override { record("shareToITunes"); }
    bool exportCaptions() override { return recorded("exportCaptions", true); }
    bool exportAudioForCaptioning() override { return recorded("exportAudioForCaptioning", true); }
    bool exportWithSimpleDialog() override { return recorded("exportWithSimpleDialog", true); }
    bool exportWithAdvancedDialog() override { return recorded("exportWithAdvancedDialog", true); }
    // Null: the headless platform reads no caption file of its own.
    VtEditor::RTFHandler* createRTFHandlerForCaptionFile(std::string const& path) override;
    void postConfigure() override {
        record("postConfigure");
        if (onPostConfigure)
            onPostConfigure();
    }
    // Answers `chosenImportPaths`: true, and the paths, when there are some.
    bool presentImportSourcesDialog(std::vector<std::string>& paths) override;
    void reportUnsupportedOrDamagedImport(std::vector<std::string> const& paths) override;
    void reportPartlyReadCaptionFile(std::string const& path, int skipped,
                                     std::string const& firstSkipped) override;
    bool showRecorderUI() override { return recorded("showRecorderUI", recorderShown); }
    std::string defaultMediaPath() override;
    void addDefaultExtensions(std::vector<std::string>& extensions) override;
    double canvasWidthPreference() override { return recorded("canvasWidthPreference", canvasWidth); }
    double canvasHeightPreference() override { return recorded("canvasHeightPreference", canvasHeight); }
    bool snappingEnabledPreference() override { return recorded("snappingEnabledPreference", snapping); }
    void setDocumentEdited(bool edited) override;
    void exportEnded(bool succeeded) override;
    void promptForTOCEntryTitleAtTime(std::string const& title, VtMediaLib::SafeRational const& time,
                                      std::shared_ptr<VtMediaLib::Parametric const> owner,
                                      std::shared_ptr<VtMediaLib::Parameter<std::string>> marker) override;
    void closeTOCEntryEditor() override { record("closeTOCEntryEditor"); }
    void presentCaptionSettings() override { record("presentCaptionSettings"); }
    int selectLanguage(std::vector<std::string> const& languages) override;

    // ----- what a test sets ----------------------------------------------------------------------
    bool snapping = true;
    double canvasWidth = 1280;
    double canvasHeight = 720;
    bool recorderShown = true;
    std::string mediaPath;
    std::vector<std::string> defaultExtensions;
    std::vector<std::string> chosenImportPaths;
    int chosenLanguage = -1;
    // Run when configure reaches postConfigure (a step of the platform that fails, say).
    std::function<void()> onPostConfigure;

    // ----- what a test reads ---------------------------------------------------------------------
    std::vector<std::string> calls;
    // Each setDocumentEdited and exportEnded argument, in order.
    std::vector<bool> editedMarks;
    std::vector<bool> exportResults;
    std::vector<std::vector<std::string>> reportedImports;
    std::vector<std::string> partlyReadCaptionReports;
    std::vector<std::vector<std::string>> offeredLanguages;
    struct TitlePrompt {
        std::string title;
        std::shared_ptr<VtMediaLib::Parametric const> owner;
        std::shared_ptr<VtMediaLib::Parameter<std::string>> marker;
    };
    std::vector<TitlePrompt> titlePrompts;
    // How often the named operation ran.
    int callCount(std::string const& name) const;

    // The platform may give the window a view switch of its own; the headless one is handed in and
    // owned by the window from then on.
    void adoptViewButton(VtEditor::SegmentedButtonWidget* button);

private:
    void record(std::string name) { calls.push_back(std::move(name)); }
    template <typename T> T recorded(std::string name, T answer) {
        record(std::move(name));
        return answer;
    }
};

} // namespace VtEditorTest
