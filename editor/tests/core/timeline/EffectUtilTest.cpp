// Where a new effect goes among a real clip's effects of its kind, and the filter per effect name.
#include "editor/core/timeline/EffectUtil.h"

#include "editor/core/mediafilters/ClipSpeedFilter.h"
#include "editor/core/mediafilters/MediaFilter.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Media.h"
#include "support/CommandWatch.h"
#include "support/EditorProject.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using namespace VtMediaLib;
using VtTest::ClipKind;

namespace {

using TimeRange = Range<RationalTime>;

constexpr long long kOpen = EffectUtil::kOpenStart;

class EffectUtilTest : public ::testing::Test {
protected:
    // A movie clip at tick 100 showing its file from tick 30: its parameter time runs from 30 to 90,
    // parameter time p lies at timeline tick p + 70.
    std::shared_ptr<Media> movie() {
        m_next += 100;
        return kinds.place(ClipKind::Video, 0, m_next, 60);
    }

    std::shared_ptr<Effect const> addEffect(std::shared_ptr<Media> const& media, std::string const& name,
                                            long long start, long long duration) {
        auto const effect =
            std::make_shared<GenericEffect>(name, std::weak_ptr<ThreadSafe const>(kinds.project));
        effect->setParameterRange(TimeRange(RationalTime(start), RationalTime(duration)));
        kinds.execute(AddEffectCmd::create(std::dynamic_pointer_cast<Effectable>(media), effect));
        return effect;
    }

    VtTest::RealKindsProject kinds;

private:
    long long m_next = 0;
};

TEST_F(EffectUtilTest, BestHoleAmongTwoGlows) {
    auto const clip = movie();
    long long const toTimeline = clip->trackRange().start() - 30;
    addEffect(clip, EffectDef::glowEffectName, 40, 10);
    addEffect(clip, EffectDef::glowEffectName, 70, 10);
    addEffect(clip, EffectDef::sepiaEffectName, 30, -1);
    struct Case {
        long long parameterTime;
        TimeRange hole;
    } const cases[] = {
        // Inside the middle gap, though the first is larger.
        {60, TimeRange(RationalTime(50), RationalTime(20))},
        // On the first glow: both gaps 5 away, the earlier wins.
        {45, TimeRange(RationalTime(kOpen), RationalTime(40 - kOpen))},
        // On the second glow: the middle gap and the tail are 5 away, the middle gap came first.
        {75, TimeRange(RationalTime(50), RationalTime(20))},
        // After the last glow: the tail, open to the clip's end.
        {85, TimeRange(RationalTime(80), RationalTime(-1))},
        {35, TimeRange(RationalTime(kOpen), RationalTime(40 - kOpen))},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.parameterTime);
        TimeRange const hole =
            EffectUtil::findBestHole(clip, nullptr, EffectDef::glowEffectName, c.parameterTime + toTimeline);
        EXPECT_EQ(c.hole.start(), hole.start());
        EXPECT_EQ(c.hole.duration(), hole.duration());
    }
}

TEST_F(EffectUtilTest, HolesOfOtherShapes) {
    auto const bare = movie();
    TimeRange hole = EffectUtil::findBestHole(bare, nullptr, EffectDef::glowEffectName, 0);
    EXPECT_EQ(RationalTime(kOpen), hole.start());
    EXPECT_EQ(RationalTime(-1), hole.duration());

    // An effect running to the clip's end leaves no tail.
    auto const toEnd = movie();
    addEffect(toEnd, EffectDef::glowEffectName, 40, -1);
    hole =
        EffectUtil::findBestHole(toEnd, nullptr, EffectDef::glowEffectName, toEnd->trackRange().start() + 50);
    EXPECT_EQ(RationalTime(kOpen), hole.start());
    EXPECT_EQ(RationalTime(40 - kOpen), hole.duration());

    // No room at all; an effect leaves itself out of its own search.
    auto const full = movie();
    auto const whole = addEffect(full, EffectDef::glowEffectName, kOpen, -1);
    hole = EffectUtil::findBestHole(full, nullptr, EffectDef::glowEffectName, full->trackRange().start());
    EXPECT_EQ(RationalTime(0), hole.duration());
    hole = EffectUtil::findBestHole(full, whole, EffectDef::glowEffectName, full->trackRange().start());
    EXPECT_EQ(RationalTime(-1), hole.duration());

    // Overlapping effects of one kind leave no gap of negative length between them.
    auto const overlapping = movie();
    addEffect(overlapping, EffectDef::glowEffectName, 30, 40);
    addEffect(overlapping, EffectDef::glowEffectName, 40, 10);
    hole = EffectUtil::findBestHole(overlapping, nullptr, EffectDef::glowEffectName,
                                    overlapping->trackRange().start() + 35);
    EXPECT_EQ(RationalTime(70), hole.start());
    EXPECT_EQ(RationalTime(-1), hole.duration());
}

TEST_F(EffectUtilTest, FilterForEffectNameFollowsTheKind) {
    auto const recording = kinds.place(ClipKind::ScreenRecording, 1, 0, 60);
    auto const video = movie();
    auto const cursor = EffectUtil::filterForEffectName(EffectDef::cursorHilightEffectName, 0);
    EXPECT_TRUE(cursor->acceptsMedia(recording));
    EXPECT_FALSE(cursor->acceptsMedia(video));
    auto const glow = EffectUtil::filterForEffectName(EffectDef::glowEffectName, 0);
    EXPECT_TRUE(glow->acceptsMedia(video));
    auto const speed = EffectUtil::filterForEffectName(ClipSpeedUtil::clipSpeedEffectName, 0);
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<ClipSpeedFilter>(speed));
    EXPECT_TRUE(speed->acceptsMedia(video));
}

} // namespace

// Adding an effect by name to several clips is one undo step; a clip that shows clip speed already
// gets no second clip-speed command, and a clip that refuses the effect is skipped.
TEST(EffectUtilAddTest, AddingByNameIsOneStepPerGesture) {
    VtEditorTest::EditorProject p;
    std::list<std::shared_ptr<VtMediaLib::Media const>> pictures;
    for (int track = 0; track < 3; ++track)
        pictures.push_back(p.kinds.place(VtTest::ClipKind::Image, track, 0, 100));
    auto const sound = p.kinds.place(VtTest::ClipKind::Audio, 0, 0, 100);
    auto const before = p.snapshot();

    auto withSound = pictures;
    withSound.push_back(sound);
    VtEditor::EffectUtil::addEffectWithName("Glow", withSound, p.zu, 50);

    for (auto const& clip : pictures) {
        auto const effects = VtEditor::EffectUtil::effectsOfMedia(clip);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects.front()->name(), "Glow");
    }
    EXPECT_TRUE(VtEditor::EffectUtil::effectsOfMedia(sound).empty());
    p.expectOneUndoStep(before);

    VtEditor::EffectUtil::addEffectWithName(VtEditor::ClipSpeedUtil::clipSpeedEffectName, {pictures.front()},
                                            p.zu, 50);
    ASSERT_TRUE(VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(pictures.front())->value());
    int const entries = p.undoEntries();
    VtEditor::EffectUtil::addEffectWithName(VtEditor::ClipSpeedUtil::clipSpeedEffectName, {pictures.front()},
                                            p.zu, 50);
    EXPECT_EQ(p.undoEntries(), entries);
}

// The clip's "effectApplied" entry, which its widget watches, is part of the step: undo puts back the
// entry with the effects, so the document is as before (the entry used to keep the effect's name).
TEST(EffectUtilAddTest, TheAppliedEntryIsPartOfTheStep) {
    VtEditorTest::EditorProject p;
    auto const picture = p.kinds.place(VtTest::ClipKind::Image, 0, 0, 100);
    auto const slow = p.kinds.place(VtTest::ClipKind::Image, 1, 0, 100);
    std::vector<std::shared_ptr<VtMediaLib::Attribute<std::string>>> entries;
    for (auto const& clip : {picture, slow})
        entries.push_back(std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip)->addMetaData(
            "effectApplied", "none"));
    // The clip-speed flag is made on its first query, outside any command.
    VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(slow);
    auto const before = p.snapshot();

    VtEditor::EffectUtil::addEffectWithName("Glow", {picture}, p.zu, 50);
    VtEditor::EffectUtil::addEffectWithName(VtEditor::ClipSpeedUtil::clipSpeedEffectName, {slow}, p.zu, 50);

    EXPECT_EQ(entries[0]->value(), "Glow");
    EXPECT_EQ(entries[1]->value(), VtEditor::ClipSpeedUtil::clipSpeedEffectName);
    EXPECT_EQ(p.undoEntries(), before.undoEntries + 2);
    p.zu->undo();
    p.zu->undo();
    EXPECT_EQ(entries[0]->value(), "none");
    EXPECT_EQ(entries[1]->value(), "none");
    EXPECT_EQ(p.document(), before.document);
}

// When the model refuses a later command, the effects already added are taken back and the caller
// hears of it (they used to stay behind in the step).
TEST(EffectUtilAddTest, AFailingCommandTakesBackTheWholeGesture) {
    VtEditorTest::EditorProject p;
    std::list<std::shared_ptr<VtMediaLib::Media const>> pictures;
    for (int track = 0; track < 2; ++track)
        pictures.push_back(p.kinds.place(VtTest::ClipKind::Image, track, 0, 100));
    auto const before = p.snapshot();
    {
        VtEditorTest::CommandWatch failing(p.zu, 2);
        EXPECT_THROW(VtEditor::EffectUtil::addEffectWithName("Glow", pictures, p.zu, 50), std::runtime_error);
        EXPECT_EQ(failing.executed, 2);
    }
    p.expectUnchanged(before);
}

// After a same-kind effect that runs to the clip's end nothing is room, also when another effect of
// the kind starts later: that gap would begin at the clip's end and have no positive length.
TEST_F(EffectUtilTest, NoHoleFollowsAnEffectThatRunsToTheClipsEnd) {
    auto const clip = movie();
    addEffect(clip, EffectDef::glowEffectName, 20, -1);
    addEffect(clip, EffectDef::glowEffectName, 50, 10);
    TimeRange const hole =
        EffectUtil::findBestHole(clip, nullptr, EffectDef::glowEffectName, clip->trackRange().start() + 55);
    EXPECT_EQ(RationalTime(kOpen), hole.start());
    EXPECT_EQ(RationalTime(20 - kOpen), hole.duration());
    EXPECT_GT(hole.duration(), RationalTime(0));
}
