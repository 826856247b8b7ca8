// The project window's construction, configuration and model watching, on real projects through the
// headless window.
#include "editor/core/widgets/MainEditorWindow.h"

#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/ButtonWidget.h"
#include "editor/core/widgets/SliderWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"
#include "support/HeadlessWindowControls.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using VtEditor::MainEditorWindow;
using VtEditor::Rect;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessMainEditorWindow;
using VtTest::ClipKind;

namespace {

// Follows a main window from creation through configure to destruction, and checks how it reacts
// to commands, play state changes, exports and a configure that fails. The fixture supplies a
// factory and a project with a mixer; tests take a bare window from makeWindow or a ready one from
// configuredWindow, depending on whether they must act before configure. Edits go through the
// project, and the headless window records what it was asked to do in lists the tests compare.
// Work from another thread waits in the factory's queued executor until the test runs it. Windows
// are locals of the tests, so they are destroyed before the fixture's project and factory.
class MainEditorWindowTest : public ::testing::Test {
protected:
    MainEditorWindowTest() { p.addUnifiedMixer(2); }

    HeadlessMainEditorWindow::Owned makeWindow() {
        return HeadlessMainEditorWindow::Owned(
            HeadlessMainEditorWindow::create(&services.factory(), Rect(0, 0, 1280, 800)));
    }
    HeadlessMainEditorWindow::Owned configuredWindow() {
        auto window = makeWindow();
        window->configure(p.zu);
        return window;
    }
    // The result has one entry per transport button. After a released configure there are no
    // buttons and the list is empty, which equals neither allOn nor allOff.
    static std::vector<bool> enabledStates(MainEditorWindow const& window) {
        std::vector<bool> states;
        for (auto* button : window.transportButtons())
            states.push_back(dynamic_cast<VtEditorTest::HeadlessImageButtonWidget&>(*button).isEnabled());
        return states;
    }

    VtEditorTest::InstalledWindowFactory services;
    EditorProject p;
};

// The length of five must match the number of transport buttons, because vectors of different
// lengths never compare equal.
std::vector<bool> const allOn(5, true);
std::vector<bool> const allOff(5, false);

} // namespace

TEST_F(MainEditorWindowTest, AWindowNamesItsKindAndHoldsItsFactory) {
    auto window = makeWindow();
    EXPECT_EQ("MainEditorWindow", window->widgetType());
    EXPECT_EQ(&services.factory(), window->objectFactory());
    // Before configure there is no project and the playhead reads 0, so both can be asked for on a
    // bare window.
    EXPECT_EQ(nullptr, window->project());
    EXPECT_EQ(0, window->playheadTime());
}

TEST_F(MainEditorWindowTest, ConfigureAsksThePlatformInOrderAndKeepsTheProject) {
    auto window = makeWindow();
    // The headless window's answer to the snapping preference is changed before configure, as
    // configure is when it is asked for. Both the window and its timeline controller must then
    // report false.
    window->snapping = false;
    window->configure(p.zu);
    EXPECT_EQ(p.zu, window->project());
    ASSERT_NE(nullptr, window->selection());
    std::vector<std::string> const expected = {"addSourceBinSentries", "snappingEnabledPreference",
                                               "postConfigure"};
    EXPECT_EQ(expected, window->calls);
    EXPECT_FALSE(window->isSnappingEnabled());
    EXPECT_FALSE(window->timelineController()->isSnappingEnabled());
}

TEST_F(MainEditorWindowTest, TransportFollowsTheTimelinesContentThroughEditUndoAndRedo) {
    auto window = configuredWindow();
    EXPECT_EQ(allOff, enabledStates(*window)) << "an empty timeline has nothing to play";
    EXPECT_FALSE(window->timelineHasContent());

    p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    EXPECT_EQ(allOn, enabledStates(*window)) << "the first clip";
    EXPECT_TRUE(window->timelineHasContent());

    // One undo is enough to bring the timeline back to empty, so the buttons must go off again
    // without any call from the test to the window.
    p.zu->undo();
    EXPECT_EQ(allOff, enabledStates(*window)) << "its undo";
    p.zu->redo();
    EXPECT_EQ(allOn, enabledStates(*window)) << "its redo";
}

TEST_F(MainEditorWindowTest, ATimelineWithContentLeavesTheTransportAsMade) {
    // The clip is placed before the window exists, so no command tells the window about it. The
    // enabled state has to come from what configure finds in the timeline.
    p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto window = configuredWindow();
    EXPECT_EQ(allOn, enabledStates(*window));
    EXPECT_TRUE(window->timelineHasContent());
}

TEST_F(MainEditorWindowTest, EveryExecuteUndoAndRedoMarksTheDocumentEdited) {
    auto window = configuredWindow();
    EXPECT_TRUE(window->editedMarks.empty()) << "configuring is no edit";
    int const before = p.undoEntries();
    p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    // Placing one clip may take more than one command, so the expected number of marks is measured
    // from the undo entries, not written down. With n commands the list holds n marks, then n + 1
    // after the undo and n + 2 after the redo: undoing adds a mark and takes none away.
    auto const executed = static_cast<std::size_t>(p.undoEntries() - before);
    ASSERT_GT(executed, 0U);
    EXPECT_EQ(std::vector<bool>(executed, true), window->editedMarks) << "one mark per command";
    p.zu->undo();
    EXPECT_EQ(std::vector<bool>(executed + 1, true), window->editedMarks);
    p.zu->redo();
    EXPECT_EQ(std::vector<bool>(executed + 2, true), window->editedMarks);
}

TEST_F(MainEditorWindowTest, TheUndoStackBaseIsTheHistoryLengthAtConfigure) {
    p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    int const before = static_cast<int>(p.zu->commandHistory()->numUndoCommands());
    ASSERT_GT(before, 0);
    auto window = configuredWindow();
    // This later clip lengthens the history, so a base that followed the current length would
    // differ from the one taken at configure.
    p.placeOnUnified(ClipKind::Video, 1, 0, 60);
    EXPECT_EQ(before, window->undoStackBase());
}

TEST_F(MainEditorWindowTest, EveryCommandStopsPlaybackFirst) {
    auto window = configuredWindow();
    // Playback is started only after configure, when the window is already watching the project;
    // the next command is what has to stop it.
    window->playState()->setIsPlaying(true);
    p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    EXPECT_FALSE(window->playState()->isPlaying());
}

TEST_F(MainEditorWindowTest, ActivatingTheRecorderStopsPlaybackThenShowsIt) {
    auto window = configuredWindow();
    window->playState()->setIsPlaying(true);
    window->activateRecorder();
    EXPECT_FALSE(window->playState()->isPlaying());
    // The recorder request must be the last entry, after those that configure left in the same
    // list.
    EXPECT_EQ("showRecorderUI", window->calls.back());
}

TEST_F(MainEditorWindowTest, SnappingReachesTheTimelineController) {
    auto window = configuredWindow();
    EXPECT_TRUE(window->isSnappingEnabled()) << "the stored preference";
    EXPECT_TRUE(window->timelineController()->isSnappingEnabled());
    window->setIsSnappingEnabled(false);
    EXPECT_FALSE(window->isSnappingEnabled());
    EXPECT_FALSE(window->timelineController()->isSnappingEnabled());
}

// ---- threads ---------------------------------------------------------------------------------------

TEST_F(MainEditorWindowTest, APlayStateChangeOnAnotherThreadReachesTheWindowOnlyOnTheMainThread) {
    auto window = configuredWindow();
    auto& executor = services.factory().queuedExecutor();
    // The value is written without a notification, so the slider stays at 25 for now. That leaves
    // a visible trace: it moves to 40 only when the window handles the play state change.
    window->timelineZoom()->value = 40;
    std::thread renderer([&] { window->playState()->setIsPlaying(true); });
    // Joining first makes the checks free of timing: the other thread has finished, and whatever
    // it posted is already in the queue.
    renderer.join();
    EXPECT_EQ(25, window->zoomSlider()->value()) << "the other thread touched no widget";
    ASSERT_EQ(1, executor.pendingCalls());
    EXPECT_EQ(1, executor.runPosted());
    EXPECT_EQ(40, window->zoomSlider()->value()) << "the main thread brought the slider to the zoom";
}

TEST_F(MainEditorWindowTest, AChangePostedJustBeforeTheWindowGoesIsDropped) {
    auto window = configuredWindow();
    auto& executor = services.factory().queuedExecutor();
    std::thread renderer([&] { window->playState()->setIsPlaying(true); });
    renderer.join();
    ASSERT_EQ(1, executor.pendingCalls());
    // The window is destroyed while its call is still queued. Running that call would reach a
    // destroyed object, so runPosted must report that it ran none.
    window.reset();
    EXPECT_EQ(0, executor.runPosted());
}

// ---- export ----------------------------------------------------------------------------------------

namespace {

class ScriptedExport : public VtEditor::ExportHandler {
public:
    ScriptedExport(MainEditorWindow& window, bool result, bool throws)
        : m_window(window), m_result(result), m_throws(throws) {}
    // Both states are read before the possible throw, so they are recorded in the throwing case
    // too.
    bool performExport() override {
        dragsDuringExport = m_window.dragsEnabled();
        playingDuringExport = m_window.playState()->isPlaying();
        if (m_throws)
            throw std::runtime_error("the encoder went away");
        return m_result;
    }
    // The flags start as true, the opposite of what the test expects, so an export that never
    // called the handler would fail the checks.
    bool dragsDuringExport = true;
    bool playingDuringExport = true;

private:
    MainEditorWindow& m_window;
    bool m_result;
    bool m_throws;
};

} // namespace

TEST_F(MainEditorWindowTest, AnExportRunsStoppedWithoutDragsAndEndsWithItsResult) {
    struct Case {
        bool result;
        bool throws;
    };
    // The third case carries a result of true but throws before returning it, so the window must
    // still record false. In each case exactly one result is expected.
    for (Case const c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "result " << c.result << ", throws " << c.throws);
        auto window = configuredWindow();
        window->playState()->setIsPlaying(true);
        // The handler holds a reference to the window and is declared after it, so it is destroyed
        // first.
        ScriptedExport handler(*window, c.result, c.throws);
        if (c.throws)
            EXPECT_THROW(window->exportProject(&handler), std::runtime_error);
        else
            window->exportProject(&handler);
        EXPECT_FALSE(handler.playingDuringExport);
        EXPECT_FALSE(handler.dragsDuringExport);
        EXPECT_TRUE(window->dragsEnabled()) << "drags come back on every way out";
        EXPECT_EQ(std::vector<bool>({c.result && !c.throws}), window->exportResults);
    }
}

// ---- failure -----------------------------------------------------------------------------------------

TEST_F(MainEditorWindowTest, AConfigureThatFailsReleasesWhatItMadeAndPassesTheError) {
    auto window = makeWindow();
    // The failure is raised in postConfigure, the last of the platform steps configure asks for,
    // when the widgets and the controller have already been made and there is something to
    // release.
    window->onPostConfigure = [] { throw std::runtime_error("no window server"); };
    EXPECT_THROW(window->configure(p.zu), std::runtime_error);
    // The window object itself survives the failure and can still be queried; it is only back to
    // having no project, controller or child widgets.
    EXPECT_EQ(nullptr, window->project());
    EXPECT_EQ(nullptr, window->timelineController());
    EXPECT_EQ(nullptr, window->splitter());
    EXPECT_TRUE(window->findChildren().empty());
    EXPECT_TRUE(window->transportButtons().empty());
    // No command reaches the released window, and playback is no longer stopped by the project.
    window->playState()->setIsPlaying(true);
    p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    EXPECT_TRUE(window->editedMarks.empty());
    EXPECT_TRUE(window->playState()->isPlaying());
}

TEST_F(MainEditorWindowTest, DestroyingAConfiguredWindowLeavesTheProjectUnwatched) {
    auto window = configuredWindow();
    // From here on a command or an undo that still notified the window would call into a destroyed
    // object. The project has to work alone, and the undo brings the end time back to 0.
    window.reset();
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    p.zu->undo();
    EXPECT_EQ(0, p.zu->timeline()->endTime());
}
