// The mixer controller's edits on a real project through the real timeline controller: creating a
// track inside an open step, deleting a track (asked first when it holds clips; "Cancel" changes
// nothing), and swapping two tracks by dragging a header, each one undo step with the selection
// saved on both sides.
#include "core/timeline/TrackAreaWindow.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/HeadlessChoiceDialog.h"
#include "support/MixerScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using VtEditor::MixerController;
using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::TrackWidgetGroup;
using VtEditorTest::HeadlessChoiceDialog;
using VtEditorTest::MixerScene;
using VtTest::ClipKind;

namespace {

using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;

class TrackOperationsTest : public ::testing::Test {
protected:
    TrackOperationsTest()
        : scene(window.project, window.project.unifiedMixer(), MixerController::BottomUp, window.hub.get()) {
        HeadlessChoiceDialog::asked().clear();
        HeadlessChoiceDialog::answer() = 0;
    }

    VtEditorTest::EditorProject& project() { return window.project; }
    MixerController& mixer() { return scene.mixer(); }
    std::vector<TrackPtr> groupTracks() const {
        std::vector<TrackPtr> tracks;
        for (int i = 0; i < scene.mixer().numberOfTrackGroups(); ++i)
            tracks.push_back(scene.group(i).track());
        return tracks;
    }
    std::vector<TrackPtr> mixerTracks() const {
        auto const mixer = window.project.unifiedMixer();
        return std::vector<TrackPtr>(mixer->trackBegin(), mixer->trackEnd());
    }

    VtEditorTest::TrackAreaWindow window;
    MixerScene scene;
};

} // namespace

TEST_F(TrackOperationsTest, DeletingAnEmptyTrackAsksNothingAndIsOneUndoStep) {
    auto const before = project().snapshot();
    TrackPtr const removed = project().unifiedTrack(2);
    mixer().deleteTrackAtIndex(2);
    EXPECT_TRUE(HeadlessChoiceDialog::asked().empty());
    EXPECT_EQ(project().unifiedMixer()->numTracks(), 2);
    EXPECT_EQ(mixer().trackWidget(removed), nullptr);
    EXPECT_EQ(groupTracks(), mixerTracks());
    project().expectReplays(before);
    EXPECT_EQ(groupTracks(), mixerTracks()) << "the rows follow undo and redo";
}

TEST_F(TrackOperationsTest, ATrackWithClipsAsksAndCancelChangesNothing) {
    auto const clip = project().placeOnUnified(ClipKind::Video, 1, 0, 30);
    project().selection->selectMedia(clip);
    auto const before = project().snapshot();
    mixer().deleteTrackAtIndex(1);
    ASSERT_EQ(HeadlessChoiceDialog::asked().size(), 1u);
    HeadlessChoiceDialog::Asked const& asked = HeadlessChoiceDialog::asked().front();
    EXPECT_EQ(asked.title, "Track Contains Media");
    EXPECT_EQ(asked.message, "Do you want to delete this track and all media on this track?");
    EXPECT_EQ(asked.first, "Cancel");
    EXPECT_EQ(asked.second, "OK");
    EXPECT_EQ(asked.third, "");
    project().expectUnchanged(before);
    EXPECT_EQ(mixer().numberOfTrackGroups(), 3);
}

// The clips of the deleted track leave the selection; undo brings track, clips and selection back,
// and redo leaves the clips out of the selection again, as they are off the timeline.
TEST_F(TrackOperationsTest, OKDeletesTheTrackAndItsClipsInOneStepAndRedoSelectsNothingOffTheTimeline) {
    auto const clip = project().placeOnUnified(ClipKind::Video, 1, 0, 30);
    auto const other = project().placeOnUnified(ClipKind::Image, 0, 0, 30);
    project().selection->selectMedias({clip, other});
    auto const before = project().snapshot();
    HeadlessChoiceDialog::answer() = 1;
    mixer().deleteTrackAtIndex(1);
    EXPECT_EQ(project().unifiedMixer()->numTracks(), 2);
    EXPECT_FALSE(project().selection->isMediaSelected(clip));
    EXPECT_TRUE(project().selection->isMediaSelected(other));
    EXPECT_EQ(groupTracks(), mixerTracks());
    project().expectReplays(before);
    EXPECT_FALSE(project().selection->isMediaSelected(clip));
    EXPECT_EQ(groupTracks(), mixerTracks());
}

TEST_F(TrackOperationsTest, ANewTrackJoinsTheOpenStepAndShowsAtOnce) {
    auto const before = project().snapshot();
    window.hub->executeNullCommand();
    VtEditor::TrackWidget* added = mixer().createNewTrack();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->track(), project().unifiedTrack(3)) << "on top";
    EXPECT_EQ(mixer().numberOfTrackGroups(), 4);
    project().expectOneUndoStep(before);
    project().zu->undo();
    EXPECT_EQ(mixer().numberOfTrackGroups(), 3);
}

// Row 0 lies at 346, row 1 at 292: its header dragged 60 up and released over row 1 swaps the two
// tracks as one undo step.
TEST_F(TrackOperationsTest, AHeaderReleasedOverAnotherRowSwapsTheTracks) {
    TrackPtr const first = project().unifiedTrack(0);
    TrackPtr const second = project().unifiedTrack(1);
    auto const before = project().snapshot();
    VtEditor::TrackHeaderWidget* header = scene.group(0).trackHeaderWidget();
    MouseEvent press(Point(5, 5), 0, 1.0, 1, 1);
    header->mousePressEvent(nullptr, &press);
    MouseEvent drag(Point(5, -55), 0, 1.1, 1, 1);
    header->mouseDragEvent(nullptr, &drag);
    header->mouseReleaseEvent(nullptr, &drag);

    EXPECT_EQ(project().unifiedTrack(0), second);
    EXPECT_EQ(project().unifiedTrack(1), first);
    EXPECT_EQ(groupTracks(), mixerTracks());
    EXPECT_EQ(scene.group(0).trackWidget()->geometry().top(), 346);
    EXPECT_EQ(scene.group(0).trackHeaderWidget()->geometry().top(), 346) << "the header lands on its row";
    EXPECT_EQ(scene.group(1).trackHeaderWidget()->geometry().top(), 292);
    project().expectReplays(before);
    EXPECT_EQ(groupTracks(), mixerTracks());
}

// A swap the model refuses (a track gone while the notifications are held back) leaves the rows as
// they were and the controller following the model again.
TEST_F(TrackOperationsTest, AFailingSwapLeavesTheControllerFollowingTheModel) {
    int const undoEntries = project().undoEntries();
    std::vector<TrackPtr> const shown = groupTracks();
    {
        VtMediaLib::NotifyDelay held;
        project().zu->execute(
            std::make_shared<VtMediaLib::RemoveTrackCmd<VtMediaLib::Track>>(project().unifiedTrack(2)));
        EXPECT_ANY_THROW(mixer().swapTracks(&scene.group(0), &scene.group(2)));
        EXPECT_EQ(groupTracks(), shown) << "the groups keep their order";
    }
    EXPECT_EQ(mixer().numberOfTrackGroups(), 2)
        << "the removal, heard after the failed swap, reached the rows";
    EXPECT_EQ(groupTracks(), mixerTracks());
    EXPECT_EQ(project().undoEntries(), undoEntries + 1) << "only the removal";
}

// At zoom 25, 1000 ticks are 477.48 pixels; the rows start at x 24 of the screen.
TEST_F(TrackOperationsTest, TimesConvertThroughTheTimelinesScaleAndTheFirstRow) {
    EXPECT_NEAR(mixer().positionForTime(1000), 477.4845, 1e-3);
    EXPECT_NEAR(mixer().globalPositionForTime(1000), 24 + 477.4845, 1e-3);
    EXPECT_EQ(mixer().timeForGlobalPosition(24 + 477.4845 + 0.5),
              window.hub->timeForPosition(477.4845 + 0.5));
    EXPECT_EQ(mixer().durationForLength(8.0), window.hub->durationForLength(8.0));
    EXPECT_EQ(mixer().lengthForDuration(1, 12), 12) << "raised to the minimum";
}

// The timeline controller's own mixer controller: fitting 3000 ticks into a timeline 1100 pixels wide
// leaves the side bar's 24 pixels (and the margin) out.
TEST(TimelineMixerControllerTest, ZoomToFitLeavesTheMixersSideBarOut) {
    VtEditorTest::TrackAreaWindow window;
    window.project.placeOnUnified(ClipKind::Image, 0, 0, 3000);
    window.timelineWidget->resize(1100, 500);
    window.hub->initZoom(25);
    ASSERT_NE(window.hub->mixerController(), nullptr);
    EXPECT_EQ(window.hub->mixerController()->headerWidth(), 24);
    EXPECT_EQ(window.hub->mixerController()->numberOfTrackGroups(), 3);
    window.hub->zoomToFit();
    EXPECT_DOUBLE_EQ(window.hub->scale().pixelsPerTick(), 976.0 / 3000);
}
