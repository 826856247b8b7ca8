// Changing a caption's duration on a real sound clip with captions W, X, Y and Z at 0, 10, 20 and 30
// ticks over a caption range of 0 to 100: the keyframe that ends the caption moves, captions it
// passes are merged in and come back on a later shortening, each change one undo step.
#include "editor/core/commands/ChangeMediaCaptionDurationCmd.h"

#include "ReplayCheck.h"
#include "editor/core/application/Veltrano.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::captionsOf;
using VtEditorTest::EditorProject;
using VtEditorTest::setCaptions;
using VtTest::ClipKind;

namespace {

class ChangeMediaCaptionDurationCmdTest : public ::testing::Test {
protected:
    ChangeMediaCaptionDurationCmdTest() {
        p.addUnifiedMixer(2);
        clip = p.placeOnUnified(ClipKind::Audio, 0, 0, 100);
        setCaptions(p, clip, {{0, "W"}, {10, "X", CaptionData::Upper}, {20, "Y"}, {30, "Z"}});
    }

    // The captions as the timeline shows them now, and the command for the one starting at `start`.
    std::shared_ptr<ChangeMediaCaptionDurationCmd> change(long long start, long long newDuration) {
        ActiveMediaCaptionRangeFinder finder(Veltrano::unifiedMixer(p.zu), {});
        auto const list = finder.allActiveMediaCaptionKeyFrames();
        for (std::size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].start == SafeRational(start))
                return ChangeMediaCaptionDurationCmd::create(list, static_cast<int>(i),
                                                             SafeRational(newDuration), merged);
        ADD_FAILURE() << "no caption at " << start;
        return nullptr;
    }

    EditorProject p;
    std::shared_ptr<Media> clip;
    ChangeMediaCaptionDurationCmd::MergedCaptions merged;
};

TEST_F(ChangeMediaCaptionDurationCmdTest, LengtheningPastACaptionMergesItAndShorteningBringsItBack) {
    auto const before = p.snapshot();
    auto const lengthen = change(0, 25);
    p.zu->execute(lengthen);
    EXPECT_TRUE(lengthen->captionDataChanged());
    EXPECT_EQ(captionsOf(*clip), "0:W X 25:Y 30:Z");
    ASSERT_EQ(merged.size(), 1u);
    auto const& record = merged.at(SafeRational(20));
    EXPECT_EQ(record.mergedStart, SafeRational(10));
    EXPECT_EQ(record.captionBefore, CaptionData("W", CaptionData::Lower));
    EXPECT_EQ(record.mergedCaption, CaptionData("X", CaptionData::Upper));
    VtEditorTest::expectReplays(p, before);

    auto const middle = p.snapshot();
    auto const shorten = change(0, 15);
    p.zu->execute(shorten);
    EXPECT_TRUE(shorten->captionDataChanged());
    EXPECT_EQ(captionsOf(*clip), "0:W 15:X[^] 20:Y 30:Z");
    EXPECT_TRUE(merged.empty());
    VtEditorTest::expectReplays(p, middle);
}

TEST_F(ChangeMediaCaptionDurationCmdTest, LengtheningShortOfTheNextEndOnlyMovesTheKeyFrame) {
    auto const command = change(0, 18);
    p.zu->execute(command);
    EXPECT_FALSE(command->captionDataChanged());
    EXPECT_EQ(captionsOf(*clip), "0:W 18:X[^] 20:Y 30:Z");
    EXPECT_TRUE(merged.empty());
}

TEST_F(ChangeMediaCaptionDurationCmdTest, TheSameDurationExecutesNoStep) {
    std::string const before = p.document();
    auto const command = change(10, 10);
    p.zu->execute(command);
    EXPECT_EQ(command->numUndoCommands(), 0u);
    EXPECT_EQ(p.document(), before);
}

TEST_F(ChangeMediaCaptionDurationCmdTest, TheLastCaptionEndsAtTheRangeEndWhateverItsDuration) {
    auto const command = change(30, 50);
    p.zu->execute(command);
    EXPECT_EQ(command->numUndoCommands(), 0u);
    EXPECT_EQ(captionsOf(*clip), "0:W 10:X[^] 20:Y 30:Z");
}

TEST_F(ChangeMediaCaptionDurationCmdTest, LengtheningPastTheRangeEndMergesTheLastCaptionAndStops) {
    auto const command = change(20, 90);
    p.zu->execute(command);
    EXPECT_EQ(captionsOf(*clip), "0:W 10:X[^] 20:Y Z");
    ASSERT_EQ(merged.count(SafeRational(100)), 1u);
    EXPECT_EQ(merged.at(SafeRational(100)).mergedStart, SafeRational(30));
}

// After an undo the remembered merge no longer matches the captions: X is back already. Bringing it
// back again would add a second keyframe at 10; the record is dropped and only X's start moves.
TEST_F(ChangeMediaCaptionDurationCmdTest, AnUndoneMergeIsNotRestoredAgain) {
    p.zu->execute(change(0, 25));
    ASSERT_EQ(merged.size(), 1u);
    p.kinds.undo();
    EXPECT_EQ(captionsOf(*clip), "0:W 10:X[^] 20:Y 30:Z");
    auto const before = p.snapshot();
    auto const shorten = change(0, 5);
    p.zu->execute(shorten);
    EXPECT_FALSE(shorten->captionDataChanged());
    EXPECT_EQ(captionsOf(*clip), "0:W 5:X[^] 20:Y 30:Z");
    EXPECT_TRUE(merged.empty());
    VtEditorTest::expectReplays(p, before);
}

// Undo then redo puts back exactly the captions the record describes: it still serves.
TEST_F(ChangeMediaCaptionDurationCmdTest, ARedoneMergeCanStillBeRestored) {
    p.zu->execute(change(0, 25));
    p.kinds.undo();
    p.kinds.redo();
    p.zu->execute(change(0, 15));
    EXPECT_EQ(captionsOf(*clip), "0:W 15:X[^] 20:Y 30:Z");
}

TEST_F(ChangeMediaCaptionDurationCmdTest, AnIndexOutsideTheListChangesNothing) {
    ActiveMediaCaptionRangeFinder finder(Veltrano::unifiedMixer(p.zu), {});
    auto const command = ChangeMediaCaptionDurationCmd::create(finder.allActiveMediaCaptionKeyFrames(), 9,
                                                               SafeRational(5), merged);
    auto const before = p.snapshot();
    EXPECT_THROW(p.zu->execute(command), std::out_of_range);
    p.expectUnchanged(before);
}

} // namespace
