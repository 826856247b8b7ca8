// The project window's operations on the selection on real projects: real clips, the real operators
// of the selection, the zoom-and-pan engine on a real screen recording, and the alerts the headless
// widget factory records.
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/selection/SelectedObjectOperator.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "engine/playback/SharedPlayState.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"
#include "support/HeadlessErrorDialog.h"
#include "support/HeadlessMainEditorWindow.h"

#include <gtest/gtest.h>
#include <stdexcept>

using VtEditor::MainEditorWindow;
using VtEditor::Rect;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessErrorDialog;
using VtEditorTest::HeadlessMainEditorWindow;
using VtTest::ClipKind;

namespace {

// Throws a std::exception with the text "x" (or an int) at the first clip it visits.
class ThrowingOperator : public VtEditor::SelectedObjectOperator {
public:
    // The flag picks what is thrown: std::runtime_error by default, a plain int when false, which
    // a handler for std::exception cannot catch.
    explicit ThrowingOperator(std::shared_ptr<ZuMediaLib::ZuProject> project, bool standard = true)
        : SelectedObjectOperator(std::move(project)), m_standard(standard) {}
    void operator()(std::shared_ptr<VtMediaLib::Media const>) override {
        if (m_standard)
            throw std::runtime_error("x");
        throw 7;
    }
    // Visits to anything but a clip do nothing, so a test sees the throw only with a clip in the
    // selection.
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override {}
    void operator()(std::shared_ptr<VtEditor::SelectedRegion const>) override {}
    void init() override {}

private:
    bool m_standard;
};

// Gives each test its own project with three rows and a configured window over it. The tests place
// clips in p, select them through the window and then read the project's layout or the recorded
// alerts.
class OperationsTest : public ::testing::Test {
protected:
    OperationsTest() {
        // The list of alerts is shared by the whole process. One left by an earlier test would
        // shift index 0 and upset the counts, so it is emptied here and again in the destructor.
        HeadlessErrorDialog::shown().clear();
        p.addUnifiedMixer(3);
        window.reset(HeadlessMainEditorWindow::create(&services.factory(), Rect(0, 0, 1280, 800)));
        window->configure(p.zu);
    }
    ~OperationsTest() override { HeadlessErrorDialog::shown().clear(); }

    // Hands out the preferences the window's factory serves, so a test can change a setting
    // between operations. The cast to a reference throws std::bad_cast if the factory holds
    // another type.
    VtEditorTest::TestPreferences& preferences() {
        return dynamic_cast<VtEditorTest::TestPreferences&>(*services.factory().preferences());
    }
    // Autoframe depends on how the recording compares with this size, so the tests set it before
    // asking for an action. Width and height go in as two separate commands.
    void setCanvas(float width, float height) {
        auto const timeline = p.zu->timeline();
        p.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), width));
        p.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), height));
    }
    // The lengths, in ticks, of the clip's actions.
    std::vector<long long> actionLengths(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        // A clip without a list of actions gives an empty result, the same as an empty list.
        // Durations are fractions and only whole ticks are kept: 61/2 would be recorded as 30.
        std::vector<long long> lengths;
        if (auto const actions = p.zu->actionBin()->mediasActions(clip))
            for (auto const& action : *actions)
                lengths.push_back(action->parametricTimeRange().duration().numerator() /
                                  action->parametricTimeRange().duration().denominator());
        return lengths;
    }

    // Members are destroyed in reverse order: the window goes first, then the project it shows,
    // and the factory that made the window last. Keep this order.
    VtEditorTest::InstalledWindowFactory services;
    EditorProject p;
    HeadlessMainEditorWindow::Owned window;
};

} // namespace

TEST_F(OperationsTest, AFailedOperationIsShownWithItsText) {
    auto const clip = p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    window->selection()->selectMedia(clip);
    ThrowingOperator op(p.zu);
    window->applyOperatorToSelectedObjects(op);
    // An assertion rather than an expectation, because the lines below index the first alert.
    ASSERT_EQ(1u, HeadlessErrorDialog::shown().size());
    EXPECT_EQ("Unexpected Error", HeadlessErrorDialog::shown()[0].message);
    // The exception's own text stands in the brackets.
    EXPECT_EQ("Unable to perform operation. [x]", HeadlessErrorDialog::shown()[0].informativeText);
    EXPECT_EQ("", HeadlessErrorDialog::shown()[0].helpAnchor);

    // A handler that tells the user itself keeps the alert away; one that does not, does not.
    int offered = 0;
    // The handler's result decides. In the first call offered becomes 1, 1 > 0 is true and no
    // alert follows; in the second it becomes 2, 2 < 0 is false, and the second alert of the test
    // appears.
    window->applyOperatorToSelectedObjects(op, [&offered](std::exception&) { return ++offered > 0; });
    window->applyOperatorToSelectedObjects(op, [&offered](std::exception&) { return ++offered < 0; });
    EXPECT_EQ(2, offered);
    EXPECT_EQ(2u, HeadlessErrorDialog::shown().size());

    // The int passes through the window to the caller instead of turning into an alert.
    ThrowingOperator other(p.zu, false);
    EXPECT_THROW(window->applyOperatorToSelectedObjects(other), int) << "only std::exception is reported";
}

TEST_F(OperationsTest, AnAutoframeActionLastsTheActionDurationAtTheEditRate) {
    auto const recording = p.placeOnUnified(ClipKind::ScreenRecording, 0, 0, 120);
    // The canvas has to be smaller than the recording, or the operation ends in the alert tested
    // further down.
    setCanvas(32, 24);
    // One second gives 30 ticks, so the edit rate is 30 a second. A hundredth of a second would be
    // 0.3 ticks, and the action still gets one whole tick.
    struct Case {
        double seconds;
        long long ticks;
    } const cases[] = {{1.0, 30}, {0.01, 1}};
    // The actions are made at 40 and 80, both inside the clip's 0 to 120. The 40 ticks between
    // them exceed the longest action, 30, so the two cannot meet.
    long long playhead = 40;
    std::vector<long long> lengths;
    for (Case const& c : cases) {
        preferences().actionSeconds = c.seconds;
        window->selection()->selectMedia(recording);
        window->setPlayheadTime(playhead);
        window->addAutoframeAction();
        lengths.push_back(c.ticks);
        playhead += 40;
    }
    EXPECT_EQ(lengths, actionLengths(recording));
    EXPECT_TRUE(HeadlessErrorDialog::shown().empty());
}

TEST_F(OperationsTest, ARecordingSmallerThanTheCanvasGetsTheAutoframeAlertAlone) {
    auto const recording = p.placeOnUnified(ClipKind::ScreenRecording, 0, 0, 120);
    // The same recording as in the test above, now with a canvas it does not exceed.
    setCanvas(1280, 720);
    window->selection()->selectMedia(recording);
    // The playhead lies inside the clip, so the size alone is the reason for the refusal.
    window->setPlayheadTime(60);
    window->addAutoframeAction();
    ASSERT_EQ(1u, HeadlessErrorDialog::shown().size());
    EXPECT_EQ("Unable to generate a Autoframe animation", HeadlessErrorDialog::shown()[0].message);
    EXPECT_EQ("To generate Autoframe animations, the recording dimensions must be greater than the canvas "
              "dimensions.",
              HeadlessErrorDialog::shown()[0].informativeText);
    EXPECT_EQ("autoframe", HeadlessErrorDialog::shown()[0].helpAnchor);
    // The refusal comes before anything is added: the clip is left without actions.
    EXPECT_TRUE(actionLengths(recording).empty());
}

TEST_F(OperationsTest, AutoframeOnSoundAloneIsRefused) {
    auto const sound = p.placeOnUnified(ClipKind::Audio, 0, 0, 60);
    window->selection()->selectMedia(sound);
    // This entry point has its own alert, with another title and text than the one for adding a
    // single action.
    window->applyAutoframe();
    ASSERT_EQ(1u, HeadlessErrorDialog::shown().size());
    EXPECT_EQ("Autoframe Error", HeadlessErrorDialog::shown()[0].message);
    EXPECT_EQ("unable to apply autoframe on these media", HeadlessErrorDialog::shown()[0].informativeText);
}

TEST_F(OperationsTest, DeleteAndCopyActOnTheSelection) {
    auto const kept = p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    auto const gone = p.placeOnUnified(ClipKind::Image, 1, 0, 50);
    window->selection()->selectMedia(gone);
    auto const clipping = window->copyCmd();
    ASSERT_NE(nullptr, clipping);
    // Taken after the copy, so the one undo step expected below is the deletion's.
    auto const before = p.snapshot();
    window->deleteCmd(false);
    // Each pair of brackets is a row. The unselected clip stays in the first, the second has lost
    // its clip and the third never had one.
    EXPECT_EQ("[0..100 ][][]", p.unifiedLayout());
    p.expectOneUndoStep(before);
}

TEST_F(OperationsTest, ClipsThatLeftTheTimelineAreDeselected) {
    auto const clip = p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    window->selection()->selectMedia(clip);
    // Placing the clip was the last command, so this takes it off the timeline. The test's own
    // pointer keeps the clip object alive, and the selection can still be asked about it.
    p.zu->undo();
    window->deselectOffTrackMedia();
    EXPECT_FALSE(window->selection()->isMediaSelected(clip));
    EXPECT_EQ(0, window->selection()->numSelectedObjects());
}

TEST_F(OperationsTest, NoPlaybackWhileSomethingIsDragged) {
    p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    window->dragStarted(nullptr);
    // The request is ignored, not kept for later: after the drag ends it has to be made again.
    window->playState()->setIsPlaying(true);
    EXPECT_FALSE(window->playState()->isPlaying());
    window->dragEnded(nullptr, nullptr, true);
    window->playState()->setIsPlaying(true);
    EXPECT_TRUE(window->playState()->isPlaying());
    // Playback is stopped again before the fixture destroys the window.
    window->playState()->setIsPlaying(false);
}

TEST_F(OperationsTest, ASpeedTestStretchesEachSelectedClipInItsOwnSteps) {
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 0, 40);
    window->selection()->selectMedia(clip);
    int const entries = p.undoEntries();
    window->testClipSpeed(0.5);
    // The value scales the length: 40 ticks times 0.5 is 20.
    EXPECT_EQ(20, clip->trackRange().duration());
    EXPECT_EQ(entries + 2, p.undoEntries()) << "the speed switched on, then the stretch";
}

TEST_F(OperationsTest, ACopiedClipPastesAtThePlayheadInOneStep) {
    auto const clip = p.placeOnUnified(ClipKind::Image, 0, 0, 50);
    window->selection()->selectMedia(clip);
    auto const clipping = window->copyCmd();
    // The clip ends at 50, so the pasted one fits right behind it on the same row, from 50 to 100.
    window->setPlayheadTime(50);
    // Copying and moving the playhead come before this, so only the paste is counted below.
    auto const before = p.snapshot();
    window->pasteClipping(clipping, p.zu, false);
    EXPECT_EQ("[0..50 50..100 ][][]", p.unifiedLayout());
    EXPECT_TRUE(HeadlessErrorDialog::shown().empty());
    EXPECT_EQ(before.undoEntries + 1, p.undoEntries());
}
