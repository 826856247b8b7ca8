// The marker times the jumps go to, on a real project: the timeline's markers and those of clips on
// the editor's mixer (inside the clip, its end included), and the first, last, next and previous
// of them.
#include "editor/core/timeline/TOCEntryTimes.h"

#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/MediaFaces.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

constexpr long long kNone = TOCEntryTimes::kNoEntry;

TEST(TOCEntryTimesTest, WithoutEntriesEveryAnswerIsTheSmallestValue) {
    TOCEntryTimes const none({});
    EXPECT_EQ(none.first(), kNone);
    EXPECT_EQ(none.last(), kNone);
    EXPECT_EQ(none.next(0), kNone);
    EXPECT_EQ(none.previous(100), kNone);
    EXPECT_EQ(kNone, -9223372036854775807LL - 1);
}

TEST(TOCEntryTimesTest, NextAndPreviousOfEntriesAt10And20) {
    TOCEntryTimes const times({10, 20});
    EXPECT_EQ(times.first(), 10);
    EXPECT_EQ(times.last(), 20);
    struct Case {
        long long time, previous, next;
    } const cases[] = {{10, kNone, 20}, {15, 10, 20}, {25, 20, kNone}, {20, 10, kNone}, {5, kNone, 10}};
    for (auto const& c : cases) {
        EXPECT_EQ(times.previous(c.time), c.previous) << c.time;
        EXPECT_EQ(times.next(c.time), c.next) << c.time;
    }
}

TEST(TOCEntryTimesTest, TheProjectsEntriesAreThoseTheRailShows) {
    EditorProject p;
    p.addUnifiedMixer(2);
    p.addMarker(5, "timeline");
    auto const clip = p.placeOnUnified(ClipKind::Image, 1, 100, 90);
    auto const toc = std::as_const(dynamic_cast<MediaFaces const&>(*clip)).toc();
    for (long long tick : {0, 15, 90, 120}) // 120 lies past the clip's end
        p.zu->execute(AddParameterKeyFrameCmd<Parameter<std::string>>::create(clip, toc, SafeRational(tick),
                                                                              std::string("m"), 0));
    EXPECT_EQ(TOCEntryTimes::ofProject(p.zu).times(), (std::set<long long>{5, 100, 115, 190}));
}

} // namespace
