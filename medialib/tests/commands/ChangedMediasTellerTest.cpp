// The clips a command names as the ones its edit changes, on two movies with sound as a user lays
// them (each picture linked with its sound, at 300..360 and at 400..460): after the execute and again
// after the undo and the redo, every clip that came, went or moved on a track is named, and a split or
// a removal names no clip it left alone. A command that cannot tell, alone or in a pair, names none.
#include "medialib/commands/ChangedMediasTeller.h"

#include "RealKindsTable.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/IntraMediaCutCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>

using namespace VtMediaLib;
using namespace VtKindsTest;

namespace {

using Pair = std::pair<std::shared_ptr<Media>, std::shared_ptr<Media>>;

struct TellerRow {
    std::string name;
    std::function<CommandPtr(KindsProject&, Pair const&, Pair const&)> make;
    // Whether the command names its clips at all.
    bool tells;
};

void PrintTo(TellerRow const& row, std::ostream* out) {
    *out << row.name;
}

// Every clip on the project's visual and audio tracks with the track it lies on and where.
using Placements = std::map<Media const*, std::pair<Track const*, Range<long long>>>;

Placements placements(KindsProject& p) {
    Placements all;
    for (TrackFamily const family : {TrackFamily::Visual, TrackFamily::Audio})
        for (int index = 0; index < VtTest::RealKindsProject::kNumTracks; ++index) {
            auto const track = p.track(family, index);
            for (auto const& clip : track->allMedias())
                all[clip.get()] = {track.get(), clip->trackRange()};
        }
    return all;
}

// The clips that came, went or lie elsewhere between the two.
std::set<Media const*> moved(Placements const& before, Placements const& after) {
    std::set<Media const*> clips;
    for (auto const& [clip, where] : before) {
        auto const now = after.find(clip);
        if (now == after.end() || now->second != where)
            clips.insert(clip);
    }
    for (auto const& [clip, where] : after)
        if (!before.count(clip))
            clips.insert(clip);
    return clips;
}

std::set<Media const*> named(Command const& command, bool& tells) {
    ChangedMediasTeller::MediaList clips;
    tells = ChangedMediasTeller::addChangedMediasOf(command, clips);
    std::set<Media const*> all;
    for (auto const& clip : clips)
        all.insert(clip.get());
    return all;
}

std::vector<TellerRow> const kTellerRows = {
    {"SplitThePicture",
     [](KindsProject& p, Pair const&, Pair const&) -> CommandPtr {
         return SplitCmd::create(p.track(TrackFamily::Visual, 0), 330);
     },
     true},
    {"CutARangeOutOfTheSound",
     [](KindsProject& p, Pair const&, Pair const&) -> CommandPtr {
         return IntraMediaCutCmd::create(p.track(TrackFamily::Audio, 0), Range<long long>(320, 20));
     },
     true},
    {"RemoveTheSecondPicture",
     [](KindsProject& p, Pair const&, Pair const& second) -> CommandPtr {
         return RemoveMediaCmd<Media>::create(p.track(TrackFamily::Visual, 0), second.first);
     },
     true},
    {"SplitTheFirstThenRemoveTheSecond",
     [](KindsProject& p, Pair const&, Pair const& second) -> CommandPtr {
         return std::make_shared<CommandPair>(
             SplitCmd::create(p.track(TrackFamily::Visual, 0), 330),
             RemoveMediaCmd<Media>::create(p.track(TrackFamily::Audio, 0), second.second));
     },
     true},
    {"MoveThePicture",
     [](KindsProject& p, Pair const& first, Pair const&) -> CommandPtr {
         return MoveCmd::create(p.track(TrackFamily::Visual, 0), first.first, 25);
     },
     false},
    {"SplitThenMove",
     [](KindsProject& p, Pair const& first, Pair const&) -> CommandPtr {
         return std::make_shared<CommandPair>(
             SplitCmd::create(p.track(TrackFamily::Visual, 0), 330),
             MoveCmd::create(p.track(TrackFamily::Visual, 0), first.first, -5));
     },
     false},
};

class ChangedMediasTellerTest : public ::testing::TestWithParam<TellerRow> {};

TEST_P(ChangedMediasTellerTest, NamesEveryClipItsEditChangesAndNoOther) {
    TellerRow const& row = GetParam();
    KindsProject p;
    Pair const first = p.placeMovieWithSound(0, 300, 60);
    Pair const second = p.placeMovieWithSound(0, 400, 60);
    auto const command = row.make(p, first, second);

    Placements before = placements(p);
    ASSERT_TRUE(p.execute(command));
    struct Step {
        char const* name;
        std::function<void()> run;
    };
    for (Step const& step :
         {Step{"execute", [] {}}, Step{"undo", [&] { p.undo(); }}, Step{"redo", [&] { p.redo(); }}}) {
        SCOPED_TRACE(step.name);
        step.run();
        Placements const after = placements(p);
        bool tells = false;
        std::set<Media const*> const clips = named(*command, tells);
        EXPECT_EQ(tells, row.tells);
        if (row.tells)
            EXPECT_EQ(clips, moved(before, after));
        before = after;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ChangedMediasTellerTest, ::testing::ValuesIn(kTellerRows),
                         [](auto const& info) { return info.param.name; });

} // namespace
