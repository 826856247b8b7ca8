// The clip menu's operations of the real clip controller on a real project: deleting, splitting,
// separating and clip speed act on the whole selection as one undo step each, "Remove All Animations"
// clears both action bins, the controller's own menu items come and go with the clip's animations,
// and showing the properties brings the playhead into the clip.
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/commands/AddActionCmd.h"
#include "core/timeline/ShownClips.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <gtest/gtest.h>

using VtEditorTest::chooseInClipMenu;
using VtEditorTest::ClipTimeline;
using VtEditorTest::openClipMenu;
using VtEditorTest::placeShown;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

int actionsOf(std::shared_ptr<ZuMediaLib::ActionBin> const& bin, MediaPtr const& clip) {
    auto const actions = bin->mediasActions(clip);
    return actions ? static_cast<int>(actions->size()) : 0;
}

// A real action on the clip's volume in the audio action bin, through its command.
void addSoundAction(ClipTimeline& w, MediaPtr const& clip, long long start, long long duration) {
    ZuMediaLib::ActionDescription description;
    description.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("volume", ZuMediaLib::OrigToModified(), "0.25"));
    w.p.zu->zuExecute(ZuMediaLib::AddActionCmd::create(clip, w.p.zu->audioActionBin(), description,
                                                       VtMediaLib::SafeRational(start, 1),
                                                       VtMediaLib::SafeRational(duration, 1)));
}

void setClipSpeedFlag(ClipTimeline& w, MediaPtr const& clip, bool on) {
    w.p.zu->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(
        VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(clip), on));
}

bool hasTitle(std::vector<std::string> const& titles, std::string const& title) {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

struct DeleteCase {
    std::string item;
    std::string layout;
};

class DeleteItems : public ::testing::TestWithParam<DeleteCase> {};

// Three clips are selected; the menu of one of them deletes all three, ripple delete closes the gaps
// on their tracks too. Each is one undo step that brings the clips and the selection back.
TEST_P(DeleteItems, ActOnEverySelectedClip) {
    ClipTimeline w;
    MediaPtr const a = placeShown(w, ClipKind::Video, 0, 0, 30);
    MediaPtr const b = placeShown(w, ClipKind::Image, 0, 40, 30);
    MediaPtr const c = placeShown(w, ClipKind::Audio, 1, 10, 20);
    placeShown(w, ClipKind::Image, 0, 90, 10);
    placeShown(w, ClipKind::Callout, 1, 50, 10);
    w.p.selection->selectObjects({a, b, c});
    auto const before = w.p.snapshot();

    ASSERT_TRUE(chooseInClipMenu(w, a, GetParam().item));

    EXPECT_EQ(w.p.unifiedLayout(), GetParam().layout);
    EXPECT_EQ(w.p.selection->numSelectedObjects(), 0);
    w.p.expectReplays(before);
}

INSTANTIATE_TEST_SUITE_P(ClipMenu, DeleteItems,
                         ::testing::Values(DeleteCase{"Delete", "[90..100 ][50..60 ][]"},
                                           DeleteCase{"Ripple Delete", "[30..40 ][30..40 ][]"}));

TEST(MediaControllerOperationsTest, SplitAtThePlayheadSplitsTheSelectedClipsInOneUndoStep) {
    ClipTimeline w;
    MediaPtr const movie = placeShown(w, ClipKind::Video, 0, 0, 90);
    MediaPtr const sound = placeShown(w, ClipKind::Audio, 1, 20, 60);
    MediaPtr const outside = placeShown(w, ClipKind::Image, 2, 60, 30);
    w.p.selection->selectObjects({movie, sound, outside});
    w.playhead->setPlayheadTime(45);
    auto const before = w.p.snapshot();

    w.clips().splitMedia(movie);

    EXPECT_EQ(w.p.unifiedLayout(), "[0..45 45..90 ][20..45 45..80 ][60..90 ]");
    w.p.expectReplays(before);
}

// The timeline's split of all clips at the playhead: one step also when the list spans tracks, and
// a clip that starts at the time is left whole.
TEST(MediaControllerOperationsTest, SplittingListedClipsIsOneUndoStep) {
    ClipTimeline w;
    MediaPtr const movie = placeShown(w, ClipKind::Video, 0, 0, 90);
    MediaPtr const image = placeShown(w, ClipKind::Image, 1, 30, 60);
    MediaPtr const starting = placeShown(w, ClipKind::Callout, 2, 50, 20);
    auto const before = w.p.snapshot();

    w.clips().splitListedMediaAtTime({movie, image, starting}, 50);

    EXPECT_EQ(w.p.unifiedLayout(), "[0..50 50..90 ][30..50 50..90 ][50..70 ]");
    w.p.expectReplays(before);
}

// Records whether playback was stopped before the clips were separated.
class StopWatch : public VtMediaLib::Observer {
public:
    explicit StopWatch(ClipTimeline& w) : m_w(w) { m_w.hub->playState()->attach(this); }
    ~StopWatch() override { m_w.hub->playState()->detach(this); }
    void observerUpdate() override {
        if (!m_w.hub->playState()->isPlaying())
            layoutWhenStopped = m_w.p.unifiedLayout();
    }
    std::string layoutWhenStopped;

private:
    ClipTimeline& m_w;
};

TEST(MediaControllerOperationsTest, SeparatingVideoAndAudioStopsPlaybackFirst) {
    ClipTimeline w;
    MediaPtr const joined = placeShown(w, ClipKind::Unified, 0, 0, 60);
    w.p.selection->selectMedia(joined);
    w.hub->playState()->setIsPlaying(true);
    std::string const layout = w.p.unifiedLayout();
    auto const before = w.p.snapshot();
    StopWatch watch(w);

    w.clips().separateVideoAudio(joined, joined);

    EXPECT_FALSE(w.hub->playState()->isPlaying());
    EXPECT_EQ(watch.layoutWhenStopped, layout);
    std::string const separated = w.p.unifiedLayout();
    EXPECT_NE(separated, layout);
    // One undo step. The parts' widgets give the parts metadata of their own outside the history, so
    // the tracks are compared rather than the whole document.
    EXPECT_EQ(w.p.undoEntries(), before.undoEntries + 1);
    w.p.zu->undo();
    EXPECT_EQ(w.p.unifiedLayout(), layout);
    w.p.zu->redo();
    EXPECT_EQ(w.p.unifiedLayout(), separated);
}

struct ClipSpeedCase {
    bool underMouse;
    bool other;
    bool expected;
};

class ClipSpeedToggle : public ::testing::TestWithParam<ClipSpeedCase> {};

// The clip under the mouse decides for every selected clip, whatever their own state.
TEST_P(ClipSpeedToggle, FollowsTheClipUnderTheMouse) {
    ClipTimeline w;
    MediaPtr const clicked = placeShown(w, ClipKind::Video, 0, 0, 60);
    MediaPtr const other = placeShown(w, ClipKind::Image, 1, 0, 60);
    MediaPtr const unselected = placeShown(w, ClipKind::Image, 2, 0, 60);
    setClipSpeedFlag(w, clicked, GetParam().underMouse);
    setClipSpeedFlag(w, other, GetParam().other);
    setClipSpeedFlag(w, unselected, GetParam().underMouse);
    w.p.selection->selectObjects({clicked, other});
    auto const before = w.p.snapshot();

    w.clips().toggleClipSpeed(clicked);

    EXPECT_EQ(VtEditor::ClipSpeedUtil::hasClipSpeed(clicked), GetParam().expected);
    EXPECT_EQ(VtEditor::ClipSpeedUtil::hasClipSpeed(other), GetParam().expected);
    EXPECT_EQ(VtEditor::ClipSpeedUtil::hasClipSpeed(unselected), GetParam().underMouse);
    w.p.expectReplays(before);
}

INSTANTIATE_TEST_SUITE_P(ClipMenu, ClipSpeedToggle,
                         ::testing::Values(ClipSpeedCase{true, true, false},
                                           ClipSpeedCase{true, false, false},
                                           ClipSpeedCase{false, true, true},
                                           ClipSpeedCase{false, false, true}));

// The menu counts the animations of both action bins, so its item clears both: a sound clip's volume
// animation goes with the picture's opacity animation, in one undo step.
TEST(MediaControllerOperationsTest, RemoveAllAnimationsClearsTheVisualAndTheAudioActionBin) {
    ClipTimeline w;
    MediaPtr const joined = placeShown(w, ClipKind::Unified, 0, 0, 90);
    MediaPtr const sound = placeShown(w, ClipKind::Audio, 1, 0, 90);
    MediaPtr const kept = placeShown(w, ClipKind::Audio, 2, 0, 90);
    w.p.addAction(joined, 10, 20);
    addSoundAction(w, joined, 40, 20);
    addSoundAction(w, sound, 10, 20);
    addSoundAction(w, kept, 10, 20);
    w.p.selection->selectObjects({joined, sound});
    auto const before = w.p.snapshot();

    ASSERT_TRUE(chooseInClipMenu(w, sound, "Remove All Animations"));

    EXPECT_EQ(actionsOf(w.p.zu->actionBin(), joined), 0);
    EXPECT_EQ(actionsOf(w.p.zu->audioActionBin(), joined), 0);
    EXPECT_EQ(actionsOf(w.p.zu->audioActionBin(), sound), 0);
    EXPECT_EQ(actionsOf(w.p.zu->audioActionBin(), kept), 1);
    EXPECT_FALSE(w.clips().mediaHasActions(sound));
    w.p.expectReplays(before);
}

TEST(MediaControllerOperationsTest, TheAnimationItemsComeAndGoWithTheClipsAnimations) {
    ClipTimeline w;
    MediaPtr const sound = placeShown(w, ClipKind::Audio, 0, 0, 90);
    MediaPtr const plain = placeShown(w, ClipKind::Image, 1, 0, 90);
    w.p.selection->selectMedia(sound);
    std::vector<std::string> const without = openClipMenu(w, sound);
    EXPECT_FALSE(hasTitle(without, "Remove All Animations"));

    // A sound animation alone counts.
    addSoundAction(w, sound, 10, 20);
    EXPECT_TRUE(w.clips().mediaHasActions(sound));
    std::vector<std::string> with = without;
    with.push_back("-");
    with.push_back("Remove All Animations");
    EXPECT_EQ(openClipMenu(w, sound), with);
    // Opening it again adds nothing more.
    EXPECT_EQ(openClipMenu(w, sound), with);
    EXPECT_FALSE(hasTitle(openClipMenu(w, plain), "Remove All Animations"));

    ASSERT_TRUE(chooseInClipMenu(w, sound, "Remove All Animations"));
    EXPECT_EQ(openClipMenu(w, sound), without);
}

// The property panel's visibility is the window's flag; showing it brings the playhead into the clip
// unless it is inside already, both ends included.
TEST(MediaControllerOperationsTest, ShowingPropertiesBringsThePlayheadIntoTheClip) {
    struct Case {
        long long playhead;
        long long expected;
    };
    for (Case const c : {Case{60, 60}, Case{20, 20}, Case{61, 20}, Case{19, 20}, Case{40, 40}}) {
        ClipTimeline w;
        MediaPtr const clip = placeShown(w, ClipKind::Image, 0, 20, 40);
        w.playhead->setPlayheadTime(c.playhead);
        EXPECT_FALSE(w.clips().isPropertiesVisible());

        w.clips().toggleMediaProperties(clip);

        EXPECT_TRUE(w.hub->propertiesPanelVisible()->value);
        EXPECT_TRUE(w.clips().isPropertiesVisible());
        EXPECT_EQ(w.playhead->playheadTime(), c.expected) << "playhead at " << c.playhead;

        // The second toggle hides the panel and leaves the playhead.
        w.clips().toggleMediaProperties(clip);
        EXPECT_FALSE(w.hub->propertiesPanelVisible()->value);
        EXPECT_EQ(w.playhead->playheadTime(), c.expected);
    }
}

// Without the window that places markers, on a movie clip (which carries no captions) and with no
// executor for automatic zoom-and-pan, the items change nothing.
TEST(MediaControllerOperationsTest, WithoutMarkerCaptionOrAutoframeControllersTheItemsChangeNothing) {
    ClipTimeline w;
    MediaPtr const clip = placeShown(w, ClipKind::Video, 0, 0, 60);
    w.p.selection->selectMedia(clip);
    auto const before = w.p.snapshot();

    EXPECT_FALSE(w.clips().canAddTOCEntryToMedia(clip));
    w.clips().addTOCEntryToMedia(clip);
    w.clips().modifyCaptions(clip);
    w.clips().applyAutoframe(clip);

    w.p.expectUnchanged(before);
}

} // namespace
