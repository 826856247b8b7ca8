// Adding and removing the captions of selected clips of a real project (sound clips, a joined movie
// clip, a picture that cannot carry captions): one undo step for all selected clips, and the
// selected caption deselected when its clip loses its captions.
#include "editor/core/operations/CaptionOperations.h"

#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::captionable;
using VtEditorTest::captionAt;
using VtEditorTest::captionsOf;
using VtEditorTest::EditorProject;
using VtEditorTest::setCaptions;
using VtTest::ClipKind;

namespace {

// The three tracks let a test put up to three clips at the same time, one on each of tracks 0 to
// 2.
class CaptionOperationsTest : public ::testing::Test {
protected:
    CaptionOperationsTest() { p.addUnifiedMixer(3); }
    EditorProject p;
};

TEST_F(CaptionOperationsTest, AddingCaptionsToThreeClipsIsOneUndoStep) {
    auto const first = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    auto const second = p.placeOnUnified(ClipKind::Audio, 1, 0, 90);
    auto const joined = p.placeOnUnified(ClipKind::Unified, 2, 0, 90);
    for (auto const& clip : {first, second, joined})
        EXPECT_EQ(captionsOf(*clip), "");
    p.selection->selectMedias({first, second, joined});
    // Taken after the clips are placed and selected, so that only the operation lies between this
    // state and the one compared below.
    auto const before = p.snapshot();
    AddCaptionsOperation operation(p.zu);
    EXPECT_TRUE(p.selection->canApplyOperationToSelectedMedia(operation));
    p.selection->applyOperationToSelectedMedia(operation);
    // "0:" is one caption at time 0 with empty text, so adding gives each clip a first caption to
    // fill in. The joined clip gets it just like the sound clips.
    for (auto const& clip : {first, second, joined})
        EXPECT_EQ(captionsOf(*clip), "0:") << captionsOf(*clip);
    p.expectOneUndoStep(before);
}

// The two operations are opposites on a sound clip: add needs one without captions, remove one
// that has them. A picture suits neither.
TEST_F(CaptionOperationsTest, NeitherOperationAppliesToAPictureOrAddsToCaptionedClips) {
    auto const picture = p.placeOnUnified(ClipKind::Image, 0, 0, 90);
    auto const audio = p.placeOnUnified(ClipKind::Audio, 1, 0, 90);
    setCaptions(p, audio, {{0, "kept"}});
    AddCaptionsOperation add(p.zu);
    RemoveCaptionsOperation remove(p.zu, p.selection);
    EXPECT_FALSE(add.canApply(picture));
    EXPECT_FALSE(remove.canApply(picture));
    EXPECT_FALSE(add.canApply(audio));
    EXPECT_TRUE(remove.canApply(audio));
    std::string const before = p.document();
    int const entries = p.undoEntries();
    // Calling apply despite a negative canApply must do nothing. The document keeps its caption
    // "kept", and the undo count shows that not even an empty step is recorded.
    add.apply(picture);
    add.apply(audio);
    remove.apply(picture);
    EXPECT_EQ(p.document(), before);
    EXPECT_EQ(p.undoEntries(), entries);
}

TEST_F(CaptionOperationsTest, RemovingCaptionsDeselectsTheClipsSelectedCaption) {
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    auto const other = p.placeOnUnified(ClipKind::Audio, 1, 0, 90);
    setCaptions(p, audio, {{0, "a"}, {30, "b"}});
    setCaptions(p, other, {{0, "c"}});
    // The selected caption is the second of its clip, so deselecting has to work for any caption
    // of the clip and not just the one at time 0.
    p.selection->selectCaption(captionAt(audio, 30), captionable(audio));
    p.selection->selectMedias({audio, other});
    auto const before = p.snapshot();
    RemoveCaptionsOperation operation(p.zu, p.selection);
    p.selection->applyOperationToSelectedMedia(operation);
    EXPECT_EQ(captionsOf(*audio), "");
    EXPECT_EQ(captionsOf(*other), "");
    // A caption left selected would refer to a key frame that its clip no longer has.
    EXPECT_FALSE(p.selection->selectedCaption().keyFrame());
    // Two clips and three captions still make one step, and a single undo must bring back the
    // whole document.
    EXPECT_EQ(p.undoEntries(), before.undoEntries + 1);
    p.kinds.undo();
    EXPECT_EQ(p.document(), before.document);
}

TEST_F(CaptionOperationsTest, AnotherClipsSelectedCaptionStaysSelected) {
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    auto const other = p.placeOnUnified(ClipKind::Audio, 1, 0, 90);
    setCaptions(p, audio, {{0, "a"}});
    setCaptions(p, other, {{0, "c"}});
    p.selection->selectCaption(captionAt(other, 0), captionable(other));
    // Applied straight to one clip, without selecting it. The operation has to compare the
    // selected caption's clip with the one it changes instead of clearing the selection each time.
    RemoveCaptionsOperation(p.zu, p.selection).apply(audio);
    // Compares the key frame itself: the other clip's caption must still be the selected one, not
    // just some caption at time 0, which both clips had.
    EXPECT_EQ(p.selection->selectedCaption().keyFrame(), captionAt(other, 0));
}

} // namespace
