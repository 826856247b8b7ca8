/*
 * Checks how keyframes of a parameter named "toc", held by the timeline, by clips and by groups,
 * are merged into one map from timeline tick to keyframe. Each test places clips through the
 * project fixture, adds keyframes in the owner's own time, and compares the generated map with the
 * expected ticks and texts. Parameter names have to be registered before the map is first asked
 * for, which is why the generator helper registers them before it returns.
 */
#include "engine/graph/KeyFrameMapGenerator.h"

#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::ClipKind;
using VtTest::RealKindsProject;
using VtTest::TrackFamily;

namespace {

// The owner's text parameter "toc", to add keyframes to as the editor would.
std::shared_ptr<Parameter<std::string>> tocOf(Parametric const& owner) {
    auto toc = std::const_pointer_cast<Parameter<std::string>>(
        std::dynamic_pointer_cast<Parameter<std::string> const>(owner.paramWithName("toc")));
    EXPECT_NE(toc, nullptr);
    return toc;
}

// Tick → keyframe text, as the map holds them.
std::map<long long, std::string> entries(KeyFrameMapGenerator::KeyFrameMap const& map) {
    // The map holds pointers to keyframes, so their texts are copied out to let two maps be
    // compared by value.
    std::map<long long, std::string> out;
    for (auto const& [tick, keyframe] : map)
        out[tick] = keyframe->value();
    return out;
}

class KeyFrameMapGeneratorTest : public ::testing::Test {
protected:
    // A null range sets no limit, and a null mixer leaves the timeline as the one source of
    // keyframes.
    KeyFrameMapGenerator generator(Range<long long> const* range = nullptr, bool withMixer = true) {
        KeyFrameMapGenerator g(kinds.project, withMixer ? kinds.mixer(TrackFamily::Visual) : nullptr, range);
        g.addTimelineParameterName("toc");
        g.addMediaParameterName("toc");
        return g;
    }
    std::shared_ptr<Parameter<std::string>> timelineToc() { return tocOf(*kinds.project->timeline()); }

    RealKindsProject kinds;
};

TEST_F(KeyFrameMapGeneratorTest, ClipKeyframesAreTruncatedToWholeTicksOnTheTimeline) {
    // A movie clip at tick 100 showing its file from the start, at speed 1.
    auto clip = kinds.place(ClipKind::Video, 0, 100, 20, 0);
    // 109/10 is 10.9 ticks into the clip, so 110.9 on the timeline. Truncation gives 110 where
    // rounding would give 111.
    tocOf(*clip)->addKeyFrame(RationalTime(109, 10), "Intro", RationalTime(0));
    auto g = generator();
    EXPECT_EQ(entries(g.map()), (std::map<long long, std::string>{{110, "Intro"}}));
}

TEST_F(KeyFrameMapGeneratorTest, ClipExtentIncludesItsEndButNothingAfter) {
    auto clip = kinds.place(ClipKind::Video, 0, 100, 20, 0);
    auto toc = tocOf(*clip);
    // The clip covers 100 to 120. Its keyframe at 20 falls on 120, the end itself, and is kept;
    // the one at 21 falls on 121 and is dropped.
    toc->addKeyFrame(RationalTime(20), "End", RationalTime(0));
    toc->addKeyFrame(RationalTime(21), "After", RationalTime(0));
    auto g = generator();
    EXPECT_EQ(entries(g.map()), (std::map<long long, std::string>{{120, "End"}}));
}

TEST_F(KeyFrameMapGeneratorTest, TheFirstKeyframeOnATickWins) {
    auto low = kinds.place(ClipKind::Video, 0, 100, 20, 0);
    auto high = kinds.place(ClipKind::Video, 1, 100, 20, 0);
    // Two ticks are contested: 105 by the timeline and the low clip (100 + 5), and 108 by the low
    // and the high clip (100 + 8).
    timelineToc()->addKeyFrame(RationalTime(105), "Timeline", RationalTime(0));
    tocOf(*low)->addKeyFrame(RationalTime(5), "Low", RationalTime(0));
    tocOf(*low)->addKeyFrame(RationalTime(8), "Low8", RationalTime(0));
    tocOf(*high)->addKeyFrame(RationalTime(8), "High8", RationalTime(0));
    auto g = generator();
    // The timeline's keyframe before any clip's, a higher track's before a lower one's.
    EXPECT_EQ(entries(g.map()), (std::map<long long, std::string>{{105, "Timeline"}, {108, "High8"}}));
}

TEST_F(KeyFrameMapGeneratorTest, WithoutAMixerOnlyTheTimelineCounts) {
    auto clip = kinds.place(ClipKind::Video, 0, 100, 20, 0);
    tocOf(*clip)->addKeyFrame(RationalTime(5), "Clip", RationalTime(0));
    timelineToc()->addKeyFrame(RationalTime(7), "Timeline", RationalTime(0));
    // The clip's keyframe would appear at 105 if clips were searched.
    auto g = generator(nullptr, false);
    EXPECT_EQ(entries(g.map()), (std::map<long long, std::string>{{7, "Timeline"}}));
}

TEST_F(KeyFrameMapGeneratorTest, ARangeLimitsTimelineAndClipKeyframes) {
    auto clip = kinds.place(ClipKind::Video, 0, 100, 20, 0);
    tocOf(*clip)->addKeyFrame(RationalTime(2), "Before", RationalTime(0));
    tocOf(*clip)->addKeyFrame(RationalTime(12), "Inside", RationalTime(0));
    timelineToc()->addKeyFrame(RationalTime(50), "Early", RationalTime(0));
    timelineToc()->addKeyFrame(RationalTime(115), "Late", RationalTime(0));
    // The range starts at 110 and is 10 long. The clip's keyframes fall on 102 and 112, the
    // timeline's stay on 50 and 115, so one of each is inside.
    Range<long long> const range(110, 10);
    auto g = generator(&range);
    EXPECT_EQ(entries(g.map()), (std::map<long long, std::string>{{112, "Inside"}, {115, "Late"}}));
}

TEST_F(KeyFrameMapGeneratorTest, NamesAddedAfterTheFirstMapChangeNothing) {
    timelineToc()->addKeyFrame(RationalTime(7), "Timeline", RationalTime(0));
    KeyFrameMapGenerator g(kinds.project, nullptr, nullptr);
    // This first call, made with no names registered, settles the map as empty; the second call
    // returns it unchanged.
    EXPECT_TRUE(g.map().empty());
    g.addTimelineParameterName("toc");
    EXPECT_TRUE(g.map().empty());
}

TEST_F(KeyFrameMapGeneratorTest, AParameterOfAnotherTypeContributesNothing) {
    auto clip = kinds.place(ClipKind::Video, 0, 100, 20, 0);
    auto params = clip->parameterVector();
    // Picks the name of a parameter that is not text but does have keyframes, so an empty map can
    // be put down to the type and not to a lack of keyframes. If several qualify, the last one is
    // used.
    std::string numeric;
    for (auto const& p : *params)
        if (!std::dynamic_pointer_cast<Parameter<std::string> const>(p) && p->numKeyFrames() > 0)
            numeric = p->ident();
    ASSERT_FALSE(numeric.empty());
    KeyFrameMapGenerator g(kinds.project, kinds.mixer(TrackFamily::Visual), nullptr);
    g.addTimelineParameterName(numeric);
    g.addMediaParameterName(numeric);
    EXPECT_TRUE(g.map().empty());
}

TEST_F(KeyFrameMapGeneratorTest, AGroupsContentsComeBeforeTheGroup) {
    // A group of a movie (first half) and a callout on a generic track.
    auto group = kinds.place(ClipKind::Group, 0, 100, 40);
    std::shared_ptr<Group> asGroup = std::dynamic_pointer_cast<Group>(group);
    ASSERT_NE(asGroup, nullptr);
    auto movie = asGroup->mixer()->trackAtIndex(0)->medias().begin()->second;
    // The movie shows its file from tick 30: its parameters run in the file's time.
    auto movieToc = tocOf(*movie);
    // Converts tick 3 of the movie as placed into the file's time, so that the keyframe lands on
    // 100 + 3 = 103 of the timeline.
    RationalTime const at = movie->toParameterTime(movieToc, SafeRational(3));
    movieToc->addKeyFrame(at, "Inner", RationalTime(0));
    // This one also falls on 103 and gives way to the movie's. The later one, at 100 + 30 = 130,
    // has no rival and shows that the group's own keyframes are still collected.
    tocOf(*group)->addKeyFrame(RationalTime(3), "Group", RationalTime(0));
    tocOf(*group)->addKeyFrame(RationalTime(30), "GroupLate", RationalTime(0));
    KeyFrameMapGenerator g(kinds.project, kinds.mixer(TrackFamily::Generic), nullptr);
    g.addMediaParameterName("toc");
    EXPECT_EQ(entries(g.map()), (std::map<long long, std::string>{{103, "Inner"}, {130, "GroupLate"}}));
}

} // namespace
