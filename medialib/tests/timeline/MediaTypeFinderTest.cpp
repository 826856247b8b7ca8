/*
 * Checks which of picture, sound and caption MediaTypeFinder::find reports for a piece of media.
 * The first test goes through single clips and a joined clip one by one, the second through
 * groups, whose answer gathers what their nested tracks hold. Results are turned into a
 * three-letter string, so one comparison covers all three flags at once.
 */
#include "medialib/timeline/MediaTypeFinder.h"

#include "ClipTestSupport.h"
#include "KindTestSupport.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace VtClipTest;
using Result = MediaTypeFinder::Result;

class MediaTypeFinderTest : public testing::Test {
protected:
    std::shared_ptr<Media const> caption() {
        return std::make_shared<DispatchingAs<TestClip, Caption>>(lock, Range<long long>(0, 10), 0, 100);
    }
    std::shared_ptr<UnifiedMedia> joined() {
        return std::make_shared<UnifiedMedia>(std::make_shared<AudioFileClip>(lock, Range<long long>(0, 10)),
                                              std::make_shared<VideoFileClip>(lock, Range<long long>(0, 10)),
                                              lock, true);
    }
    // A group with one track per clip, each clip at tick 0.
    std::shared_ptr<Group> groupOf(std::vector<std::shared_ptr<Media>> const& medias) {
        // Tracks are appended with index -1, so their order follows the list. An empty list gives
        // a group whose mixer gets no tracks.
        auto group = Group::create(Range<long long>(0, 10), lock);
        for (auto const& media : medias) {
            auto track = std::make_shared<GenericTrack>(lock);
            group->mixer()->addTrack(track, -1);
            track->addMedia(media, 0);
        }
        return group;
    }
    // The positions are fixed as picture, sound, caption, with a dash for what is absent. A joined
    // clip reads "VA-" and a lone caption "--C".
    static std::string flags(Result const& r) {
        return std::string(r.hasVisual ? "V" : "-") + (r.hasAudio ? "A" : "-") + (r.hasCaption ? "C" : "-");
    }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_F(MediaTypeFinderTest, EachKindReportsWhatItCarries) {
    Range<long long> const range(0, 10);
    // The factory runs inside the loop, and kind is printed with a mismatch to name the row.
    struct Case {
        char const* kind;
        std::function<std::shared_ptr<Media const>()> make;
        char const* expected;
    };
    // The joined clip is the one row with two flags. The mixer effect carries none of the three,
    // and find must still answer for it without throwing.
    Case const cases[] = {
        {"AMFile", [&] { return std::make_shared<AudioFileClip>(lock, range); }, "-A-"},
        {"AudioTransition", [&] { return std::make_shared<AudioTransitionClip>(lock, range); }, "-A-"},
        {"Callout", [&] { return std::make_shared<CalloutClip>(lock, range); }, "V--"},
        {"Caption", [&] { return caption(); }, "--C"},
        {"IMFile", [&] { return std::make_shared<ImageFileClip>(lock, 0, 10); }, "V--"},
        {"ImageTransition", [&] { return std::make_shared<ImageTransitionClip>(lock, 0, 10); }, "V--"},
        {"ScreenIMFile", [&] { return std::make_shared<ScreenImageClip>(lock, 0, 10); }, "V--"},
        {"ScreenVMFile", [&] { return std::make_shared<ScreenVideoClip>(lock, range); }, "V--"},
        {"StandardVMFile", [&] { return std::make_shared<VideoFileClip>(lock, range); }, "V--"},
        {"TextBox", [&] { return std::make_shared<TextBoxClip>(lock, 0, 10); }, "V--"},
        {"UnifiedMedia", [&] { return joined(); }, "VA-"},
        {"mixer effect", [&] { return std::make_shared<MixerEffectClip>(lock, range); }, "---"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(flags(MediaTypeFinder::find(c.make())), c.expected) << c.kind;
}

TEST_F(MediaTypeFinderTest, GroupsReportTheUnionOfEverythingInsideAtAnyDepth) {
    // A group without tracks and a group with one empty track both report nothing.
    EXPECT_EQ(flags(MediaTypeFinder::find(Group::create(Range<long long>(0, 10), lock))), "---");
    auto const emptyTracks = Group::create(Range<long long>(0, 10), lock);
    emptyTracks->mixer()->addTrack(std::make_shared<GenericTrack>(lock), -1);
    EXPECT_EQ(flags(MediaTypeFinder::find(emptyTracks)), "---");

    // The helper returns const media while groupOf places changeable media, hence the cast.
    auto const withCaption = groupOf({std::const_pointer_cast<Media>(caption())});
    // The caption sits in one branch and the joined clip in another. "--C" and "VA-" combine to
    // "VAC", so a search that stopped at the first branch with a result would fail.
    auto const outer = groupOf({withCaption, groupOf({joined()})});
    EXPECT_EQ(flags(MediaTypeFinder::find(outer)), "VAC");

    // The audio clip lies three groups down, which a search of one or two levels would miss.
    auto const deep =
        groupOf({groupOf({groupOf({std::make_shared<AudioFileClip>(lock, Range<long long>(0, 10))})})});
    EXPECT_EQ(flags(MediaTypeFinder::find(deep)), "-A-");
}

} // namespace
