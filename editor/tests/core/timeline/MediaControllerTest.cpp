// The clip controller on a real project's timeline: one widget per clip in its track at the clip's
// place, following the model through commands, selection by click, Command-click and Shift-click,
// a group on a track shown without a widget, and a controller gone before its project.
#include "ClipTimeline.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>

using VtEditorTest::ClipTimeline;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// Every clip of the unified mixer has one widget in its own track's widget at lengthForDuration of its
// start, lengthForDuration(duration, 2) long.
void expectOneWidgetPerClip(ClipTimeline& t) {
    // Works from the model outwards: it walks the tracks and clips and looks up a widget for each,
    // so a widget left over for a clip that is gone goes unnoticed here. A test that removes a
    // clip has to check that separately.
    auto const mixer = t.p.unifiedMixer();
    for (int i = 0; i < mixer->numTracks(); ++i) {
        auto const track = mixer->trackAtIndex(static_cast<unsigned>(i));
        for (MediaPtr const& clip : track->allMedias()) {
            VtEditor::MediaWidget* widget = t.widget(clip);
            // A failed ASSERT returns from this helper alone; the calling test carries on after
            // it.
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->parent(), t.hub->mixerController()->trackWidget(track));
            auto const range = clip->trackRange();
            EXPECT_DOUBLE_EQ(widget->geometry().x(), t.hub->lengthForDuration(range.start(), 0));
            // A clip too short for the minimum width is drawn at minimumWidth, so the expected
            // width is the larger of the two values.
            EXPECT_DOUBLE_EQ(widget->geometry().width(),
                             std::max<double>(VtEditor::MediaWidget::minimumWidth,
                                              t.hub->lengthForDuration(range.duration(), 2)));
        }
    }
}

} // namespace

TEST(MediaControllerTest, EveryClipKindGetsOneWidgetAtItsPlaceInItsTrack) {
    ClipTimeline t;
    long long start = 0;
    for (ClipKind kind : {ClipKind::Audio, ClipKind::Video, ClipKind::Image, ClipKind::ScreenRecording,
                          ClipKind::Callout, ClipKind::TextBox, ClipKind::Unified}) {
        // The track cycles 0, 1, 2, 0 as start grows by 100, and the clips last 60, so no two
        // overlap: the first lies on track 0 at 0, the fourth on track 0 at 300.
        t.p.placeOnUnified(kind, static_cast<int>(start / 100) % 3, start, 60);
        start += 100;
    }
    t.clips().updateMediaWidgets();
    expectOneWidgetPerClip(t);
}

TEST(MediaControllerTest, WidgetsFollowAMoveToAnotherTrackAndARemoval) {
    ClipTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 200);
    auto const gone = t.p.placeOnUnified(ClipKind::Image, 1, 100, 200);
    t.clips().updateMediaWidgets();
    // Shows that the widget existed, so the null lookup at the end can only come from the removal.
    ASSERT_NE(t.widget(gone), nullptr);
    // The clip leaves track 0 before it joins track 2. The local pointer keeps it alive while it
    // is on no track.
    t.p.removeFromItsTrack(clip);
    t.p.zu->execute(VtMediaLib::AddMediaCmd::create(t.p.unifiedTrack(2), clip, 300));
    // The start goes from 100 to 300 to 50, so a widget left at an earlier step fails the
    // comparison of places below.
    t.p.zu->execute(VtMediaLib::MoveCmd::create(t.p.unifiedTrack(2), clip, 50));
    t.p.removeFromItsTrack(gone);
    t.clips().updateMediaWidgets();
    expectOneWidgetPerClip(t);
    EXPECT_EQ(t.widget(gone), nullptr);
}

TEST(MediaControllerTest, AGroupOnATrackGetsNoWidgetAndTheOtherClipsStillDo) {
    ClipTimeline t;
    auto const group = t.p.kinds.place(ClipKind::Group, 0, 0, 60);
    // This copies the pointer, not the group: both names refer to the same object, before and
    // after it leaves its track.
    auto const detachedGroup = group;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 60);
    // The group joins a unified track through a command, as a paste would put it there.
    t.p.removeFromItsTrack(group);
    t.p.zu->execute(VtMediaLib::AddMediaCmd::create(t.p.unifiedTrack(1), detachedGroup, 200));
    t.clips().updateMediaWidgets();
    EXPECT_EQ(t.widget(detachedGroup), nullptr);
    // The image proves that the update went on to ordinary clips despite the group in the same
    // mixer.
    EXPECT_NE(t.widget(clip), nullptr);
}

TEST(MediaControllerTest, ClicksSelectAloneAddWithCommandAndRemoveWithCommandWithoutAStep) {
    ClipTimeline t;
    auto const a = t.p.placeOnUnified(ClipKind::Image, 0, 0, 200);
    auto const b = t.p.placeOnUnified(ClipKind::Image, 1, 0, 200);
    t.clips().updateMediaWidgets();
    // Both clips last 200, so the middle of one serves for the other too, and a press there keeps
    // well away from the clip's edges.
    double const middle = t.widget(a)->width() / 2;
    t.press(t.widget(a), middle);
    t.release(t.widget(a));
    t.press(t.widget(b), middle, ClipTimeline::kCommand);
    t.release(t.widget(b));
    EXPECT_TRUE(t.p.selection->isMediaSelected(a));
    EXPECT_TRUE(t.p.selection->isMediaSelected(b));
    // Taken after both clips are selected, so the comparison below covers just the Command-click
    // that deselects.
    int const entries = t.p.undoEntries();
    t.press(t.widget(b), middle, ClipTimeline::kCommand);
    t.release(t.widget(b));
    EXPECT_TRUE(t.p.selection->isMediaSelected(a));
    EXPECT_FALSE(t.p.selection->isMediaSelected(b));
    EXPECT_EQ(t.p.undoEntries(), entries);
    // A plain press on a selected clip keeps the selection.
    t.p.selection->selectMedia(b);
    // Clip a has stayed selected and b was just put back through the selection itself. If this
    // press selected a alone, b would drop out.
    t.press(t.widget(a), middle);
    t.release(t.widget(a));
    EXPECT_TRUE(t.p.selection->isMediaSelected(b));
}

TEST(MediaControllerTest, AShiftClickSelectsTheClipsWhollyInsideTheSpannedRangeOnTheTracksBetween) {
    ClipTimeline t;
    // The span runs from the start of the first clip to the end of the clicked one, 100 to 600.
    // The clip at 250 to 350 fits; the one at 550 to 750 starts inside but ends beyond 600, so it
    // stays out although its track lies between.
    auto const first = t.p.placeOnUnified(ClipKind::Image, 0, 100, 100);
    auto const inside = t.p.placeOnUnified(ClipKind::Image, 1, 250, 100);
    auto const sticksOut = t.p.placeOnUnified(ClipKind::Image, 1, 550, 200);
    auto const clicked = t.p.placeOnUnified(ClipKind::Image, 2, 500, 100);
    t.clips().updateMediaWidgets();
    // The clip already selected is the other end of the range that the Shift-click spans.
    t.p.selection->selectMedia(first);
    t.press(t.widget(clicked), t.widget(clicked)->width() / 2, ClipTimeline::kShift);
    t.release(t.widget(clicked));
    EXPECT_TRUE(t.p.selection->isMediaSelected(first));
    EXPECT_TRUE(t.p.selection->isMediaSelected(inside));
    EXPECT_TRUE(t.p.selection->isMediaSelected(clicked));
    EXPECT_FALSE(t.p.selection->isMediaSelected(sticksOut));
}

TEST(MediaControllerTest, ADoubleClickPutsThePlayheadAtTheClipsStart) {
    ClipTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 200);
    t.clips().updateMediaWidgets();
    // No modifier and a click count of 2. The press is in the middle of the clip, near time 400,
    // yet the playhead must land on the start, 300.
    t.press(t.widget(clip), t.widget(clip)->width() / 2, 0, 2);
    t.release(t.widget(clip));
    EXPECT_EQ(t.playhead->playheadTime(), 300);
}

TEST(MediaControllerTest, AClosedWindowsControllerIsReachedByNoLaterCommandOfItsProject) {
    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    p.addUnifiedMixer(2);
    {
        // The window lives in an inner scope so that it is destroyed while the project declared
        // outside it goes on.
        VtEditorTest::TimelineWindow window(p);
        auto const clip = p.placeOnUnified(ClipKind::Image, 0, 0, 100);
        window.hub->mediaController()->updateMediaWidgets();
        // Makes sure the controller had really taken up the clip before it goes; a controller that
        // had shown nothing would prove little.
        ASSERT_NE(window.hub->mediaController()->mediaWidgetForMedia(clip), nullptr);
    }
    // The project lives on and changes: no notification may reach the freed controllers.
    auto const later = p.placeOnUnified(ClipKind::Image, 1, 0, 100);
    p.removeFromItsTrack(later);
    // Undo and redo change the track again with the window gone; after the redo track 1 must be
    // empty once more.
    p.zu->undo();
    p.zu->redo();
    EXPECT_EQ(p.unifiedTrack(1)->allMedias().size(), 0u);
}

TEST(MediaControllerTest, WhileNewWidgetsAreIgnoredNoneIsMadeAndClearingTheFlagMakesThemAll) {
    ClipTimeline t;
    // Set before any clip is placed, so no widget can exist from an earlier update.
    t.clips().setIgnoreNewMediaWidgets(true);
    auto const a = t.p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    auto const b = t.p.placeOnUnified(ClipKind::TextBox, 1, 50, 100);
    t.clips().updateMediaWidgets();
    EXPECT_EQ(t.widget(a), nullptr);
    EXPECT_EQ(t.widget(b), nullptr);
    // Clearing the flag must build the missing widgets by itself: no update is called between this
    // line and the check.
    t.clips().setIgnoreNewMediaWidgets(false);
    expectOneWidgetPerClip(t);
}

TEST(MediaControllerTest, AWidgetThatTakesNoUpdatesKeepsItsPlaceThroughAnUpdate) {
    ClipTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    t.clips().updateMediaWidgets();
    VtEditor::MediaWidget* widget = t.widget(clip);
    // A copy of the rectangle, taken before the move, to compare with afterwards.
    VtEditor::Rect const place = widget->geometry();
    widget->setReceivesUpdates(false);
    t.p.zu->execute(VtMediaLib::MoveCmd::create(t.p.unifiedTrack(0), clip, 400));
    // The model already has the clip at 400, but the widget that refuses updates must stay where
    // it was.
    t.clips().updateExistingWidgets();
    EXPECT_EQ(widget->geometry().x(), place.x());
    widget->setReceivesUpdates(true);
    // The same call now catches up with the move that was skipped, so refusing updates delays a
    // change and does not lose it.
    t.clips().updateExistingWidgets();
    EXPECT_DOUBLE_EQ(widget->geometry().x(), t.hub->lengthForDuration(400, 0));
}

TEST(MediaControllerTest, ThePlayheadOverAClipsThumbnailFadesItUntilItPassesTheClip) {
    ClipTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 1000, 1000);
    t.clips().updateMediaWidgets();
    VtEditor::MediaWidget* widget = t.widget(clip);
    VtEditor::Rect const thumbnail = widget->thumbnailRect();
    // Without a thumbnail of some width there would be no time at which the playhead lies over it.
    ASSERT_GT(thumbnail.width(), 0);
    // Moves the playhead and then reads one bit of the fade flags, so the three checks below are
    // successive steps of one playhead and their order matters.
    auto const fadedAt = [&](long long ticks) {
        t.playhead->setPlayheadTime(ticks);
        return (widget->thumbnailFadeFlags() & 2) != 0;
    };
    // The thumbnail's rectangle is relative to its widget, so the widget's x is added before the
    // length is turned into a time.
    long long const overThumbnail =
        t.hub->durationForLength(widget->geometry().x() + thumbnail.x() + thumbnail.width() / 2) + 1;
    EXPECT_FALSE(fadedAt(0));
    EXPECT_TRUE(fadedAt(overThumbnail));
    // The clip covers 1000 to 2000, so 3000 is well past its end and the fade must be taken back.
    EXPECT_FALSE(fadedAt(3000));
}

TEST(MediaControllerTest, ASelectedEdgeTransitionOfAClipMarksItModifierSelected) {
    ClipTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 100);
    auto const other = t.p.placeOnUnified(ClipKind::Image, 1, 0, 100);
    ZuMediaLib::TransitionDescription fade;
    fade.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
        "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
    // The command wants a clip it may change, while the helper hands out a pointer to const. The
    // cast shares ownership of the same clip.
    auto const owned = std::const_pointer_cast<VtMediaLib::Media>(clip);
    t.p.zu->execute(ZuMediaLib::AddRightTransitionCmd::create(owned, "Visual", fade, 30));
    auto const bin = t.p.zu->videoEdgeTransitionBin();
    // The bin has to create its edge transition objects before rightEdgeTransitionForMedia can be
    // asked for one below.
    bin->createEdgeTransitionsForMedia(clip);
    // Having a transition is not enough to be marked: the clip counts as modifier selected after
    // the transition itself is selected.
    EXPECT_FALSE(t.clips().isMediaModifierSelected(clip));
    VtEditor::SelectedObject const transition(
        std::shared_ptr<ZuMediaLib::EdgeTransition const>(bin->rightEdgeTransitionForMedia(clip)));
    t.p.selection->selectObject(transition);
    // Stops here if the selection did not take the transition, since the two answers below would
    // then say nothing about the controller.
    ASSERT_TRUE(t.p.selection->isObjectSelected(transition));
    EXPECT_TRUE(t.clips().isMediaModifierSelected(clip));
    EXPECT_FALSE(t.clips().isMediaModifierSelected(other));
}
