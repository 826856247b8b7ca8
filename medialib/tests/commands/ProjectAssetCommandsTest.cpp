// Bringing a nested project asset into a real project: its missing sources are loaded (the very
// objects), its clips placed as one group or mapped onto chosen tracks; undo gives back the document
// and the bin before, redo the ones after, and a failure part-way leaves the project as it was.
#include "WholeProjectFixture.h"
#include "medialib/assets/ProjectAsset.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/AddProjectAssetToTrackAsGroupCmd.h"
#include "medialib/commands/MapProjectAssetToTracksCmd.h"
#include "medialib/commands/SyncProjectAssetSourceBinCmd.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/SoundFileStats.h"

#include <functional>
#include <memory>
#include <vector>

using namespace VtMediaLib;
using VtWholeProjectTest::WholeProjectFixture;

namespace {

using Sources = std::vector<std::shared_ptr<Source const>>;
using Starts = std::vector<long long>;

// Gives the map keys in the track's own order, so comparing with a Starts list checks the number
// and the order of the clips as well as their times.
Starts startsOn(Track const& track) {
    Starts starts;
    for (auto it = track.mediaBegin(); it != track.mediaEnd(); ++it)
        starts.push_back(it->first);
    return starts;
}

// Returns the text instead of asserting, so a call that does not throw shows up as a plain
// mismatch with the marker at the end. Exceptions outside the library's own family are not caught
// here and fail the test by themselves.
template <class F> std::string messageOf(F&& run) {
    try {
        run();
    } catch (VtMediaLibException const& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// A project with a sound source of its own, two sound tracks and a track of a named mixer, and an
// asset whose mixer "content" has three tracks: copies of a clip of sound `a` at 0 and 100, nothing,
// and a copy of a clip of sound `b` at 40. The asset's bin holds `a` and `b`; the project's holds `b`.
struct AssetProject : WholeProjectFixture {
    // Only `b` is loaded into the project, while the asset's bin gets both, so a sync has exactly
    // one source to bring in: `a`.
    AssetProject() {
        a = makeSource("/nowhere/a.wav");
        b = makeSource("/nowhere/b.wav");
        edit([&](CommandHandler& h) {
            h.loadSource(b);
            h.newAudioMixer(44100, 16, 2);
            first = h.newAudioTrack(-1);
            second = h.newAudioTrack(-1);
            groupTrack = h.newTrack(h.newMixer("named"), -1);
        });
        asset =
            ProjectAsset::create(std::weak_ptr<ThreadSafe>(project), std::weak_ptr<ProjectEditRate>(project));
        // The asset hands out its timeline and bin as const. The casts let the fixture fill them
        // directly, without running project commands.
        auto const timeline = std::const_pointer_cast<Timeline>(asset->timeline());
        auto const content = std::make_shared<GenericMixer>(timeline->projectMutex());
        // "content" is added first although "another" sorts before it. The latter has no tracks,
        // so a command choosing it would give a group of 0 tracks rather than 3.
        timeline->addMixer("content", content);
        // A mixer whose name sorts first is not the one placed.
        timeline->addMixer("another", std::make_shared<GenericMixer>(timeline->projectMutex()));
        // The tracks are kept in the order they are made, so assetTracks[i] is the track that a
        // mapping calls index i.
        for (int i = 0; i < 3; ++i)
            assetTracks.push_back(timeline->newTrack<Track>(content, -1));
        // Track 1 stays empty on purpose: it must still appear in a group, and indices after it
        // must not close up.
        assetTracks[0]->addMedia(copyOf(a), 0);
        assetTracks[0]->addMedia(copyOf(a), 100);
        assetTracks[2]->addMedia(copyOf(b), 40);
        auto const assetBin = std::const_pointer_cast<SourceBin>(asset->sourceBin());
        assetBin->addSource(a);
        assetBin->addSource(b);
    }

    std::shared_ptr<Source> makeSource(std::string const& path) {
        return Source::create(project, project, VtTest::soundFileStats(path));
    }
    // Makes a fresh clip on each call, so the same source can lie twice on a track and the
    // source's own clip is never the one placed.
    static std::shared_ptr<Media> copyOf(std::shared_ptr<Source> const& source) {
        return TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
    }
    std::shared_ptr<SourceBin const> projectBin() const { return project->sourceBin(); }

    std::shared_ptr<Source> a, b;
    std::shared_ptr<AudioTrack> first, second;
    std::shared_ptr<Track> groupTrack;
    std::shared_ptr<ProjectAsset> asset;
    std::vector<std::shared_ptr<Track>> assetTracks;
};

TEST(ProjectAssetCommands, NoCommandTakesTheAssetsOwnBin) {
    // The refusal comes from building the command, not from executing it, so each lambda only
    // constructs and the throw happens inside messageOf.
    AssetProject p;
    std::function<void()> const makers[] = {
        [&] { SyncProjectAssetSourceBinCmd::create(p.asset, p.asset->sourceBin()); },
        [&] { AddProjectAssetToTrackAsGroupCmd(p.asset, p.groupTrack, 0, p.asset->sourceBin()); },
        [&] { MapProjectAssetToTracksCmd(p.asset, 0, p.asset->sourceBin()); },
    };
    for (auto const& make : makers)
        EXPECT_EQ(messageOf(make), "The sourceBin parameter cannot be ProjectAsset's sourceBin");
}

TEST(ProjectAssetCommands, SyncLoadsOnlyTheSourcesTheProjectLacks) {
    AssetProject p;
    auto const sync = SyncProjectAssetSourceBinCmd::create(p.asset, p.projectBin());
    VtTest::roundTrip(p, sync);
    // The lists hold shared pointers, so equality means the very same source objects and not equal
    // copies. The loaded source goes after those already held: {b} becomes {b, a}.
    EXPECT_EQ(p.bin(), (Sources{p.b, p.a}));
    // One step for `a`; `b` is already in the project and adds none.
    EXPECT_EQ(sync->numUndoCommands(), 1u);
    // With everything held already there is nothing to do.
    auto const again = SyncProjectAssetSourceBinCmd::create(p.asset, p.projectBin());
    // Executing with nothing to load is allowed: it neither throws nor adds a second entry to the
    // bin.
    p.project->execute(again);
    EXPECT_EQ(again->numUndoCommands(), 0u);
    EXPECT_EQ(p.bin(), (Sources{p.b, p.a}));
}

TEST(ProjectAssetCommands, TheGroupHoldsCopiesOfTheAssetsTracks) {
    AssetProject p;
    auto const command =
        std::make_shared<AddProjectAssetToTrackAsGroupCmd>(p.asset, p.groupTrack, 500, p.projectBin());
    VtTest::roundTrip(p, command);
    // Read after the round trip, which ends with the command done; the checks below look at the
    // changed project.
    auto const group = command->group();
    ASSERT_TRUE(group);
    EXPECT_EQ(startsOn(*p.groupTrack), (Starts{500}));
    EXPECT_EQ(p.groupTrack->mediaBegin()->second, group);
    EXPECT_EQ(group->trackRange().start(), 500);
    // The group is as long as the whole asset, so it covers 500 to 500 plus the asset's duration.
    EXPECT_EQ(group->trackRange().duration(), p.asset->duration());
    auto const mixer = group->mixer();
    // The empty track counts too. This is an ASSERT because the lookups by index below need all
    // three tracks.
    ASSERT_EQ(mixer->numTracks(), 3);
    // Times inside the group are relative to its start: 0 and 100 here, not 500 and 600.
    EXPECT_EQ(startsOn(*mixer->trackAtIndex(0)), (Starts{0, 100}));
    EXPECT_TRUE(startsOn(*mixer->trackAtIndex(1)).empty());
    EXPECT_EQ(startsOn(*mixer->trackAtIndex(2)), (Starts{40}));
    EXPECT_NE(mixer->trackAtIndex(2)->mediaBegin()->second, p.assetTracks[2]->mediaBegin()->second);
    EXPECT_EQ(p.bin(), (Sources{p.b, p.a}));
    // The asset keeps its own clips.
    EXPECT_EQ(startsOn(*p.assetTracks[0]), (Starts{0, 100}));
    p.project->undo();
    EXPECT_TRUE(startsOn(*p.groupTrack).empty());
    // The command keeps its group through undo, and redo puts back that same object instead of
    // building another, so a pointer to it taken earlier still names the clip on the track.
    EXPECT_EQ(command->group(), group);
    p.project->redo();
    EXPECT_EQ(p.groupTrack->mediaBegin()->second, group);
}

TEST(ProjectAssetCommands, MappedTracksGetCopiesShiftedByTheTime) {
    AssetProject p;
    auto const command = std::make_shared<MapProjectAssetToTracksCmd>(p.asset, 30, p.projectBin());
    // Index 2 is given before 0, and 0 is given twice. The first target for an index stays: had
    // the later mapping of 0 won, the second track would receive the clips meant for the first.
    command->addTrackMapping({2, p.second});
    command->addTrackMapping({0, p.first});
    command->addTrackMapping({0, p.second});
    EXPECT_EQ(command->trackMappings().at(0), p.first);
    VtTest::roundTrip(p, command);
    // Each clip lands at its asset time plus 30: track 0 gives 0 + 30 and 100 + 30, track 2 gives
    // 40 + 30 = 70.
    EXPECT_EQ(startsOn(*p.first), (Starts{30, 130}));
    EXPECT_EQ(startsOn(*p.second), (Starts{70}));
    EXPECT_EQ(p.bin(), (Sources{p.b, p.a}));
    // clone() returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<MapProjectAssetToTracksCmd> const copy(command->clone());
    EXPECT_EQ(copy->trackMappings(), command->trackMappings());
}

TEST(ProjectAssetCommands, AnEmptyMappingOnlySyncsTheSources) {
    AssetProject p;
    auto const command = std::make_shared<MapProjectAssetToTracksCmd>(p.asset, 30, p.projectBin());
    VtTest::roundTrip(p, command);
    // The single step is the loading of `a`; with no mapping the time of 30 has nothing to shift.
    EXPECT_EQ(command->numUndoCommands(), 1u);
    EXPECT_TRUE(startsOn(*p.first).empty());
}

// Each failure comes after the sources were loaded (and, but for the first, after clips of a good
// index were placed): the project is left exactly as it was.
struct FailingMap {
    char const* name;
    // Also receives the project, since a case may have to prepare it before the command runs.
    std::function<void(AssetProject&, MapProjectAssetToTracksCmd&)> map;
    std::function<bool(std::exception const&)> expected;
};

TEST(ProjectAssetCommands, AFailedMappingLeavesTheProjectAsItWas) {
    // Builds a check for one exact text. The pointer is captured by value, which is enough because
    // string literals live as long as the program.
    auto const message = [](char const* text) {
        return [text](std::exception const& e) { return std::string(e.what()) == text; };
    };
    FailingMap const cases[] = {
        {"index past the last track",
         [](AssetProject& p, MapProjectAssetToTracksCmd& c) {
             // The asset has tracks 0 to 2, so 3 is the first index past them. The good index
             // comes before it both as added and by number.
             c.addTrackMapping({0, p.first});
             c.addTrackMapping({3, p.second});
         },
         message("No track exists for track index")},
        {"negative index",
         [](AssetProject& p, MapProjectAssetToTracksCmd& c) {
             // This case is told by the exception's type, not by its text.
             c.addTrackMapping({-1, p.second});
             c.addTrackMapping({0, p.first});
         },
         [](std::exception const& e) { return dynamic_cast<IndexException const*>(&e) != nullptr; }},
        {"overlap on the target",
         [](AssetProject& p, MapProjectAssetToTracksCmd& c) {
             // The copy from track 2 would land at 40 + 30 = 70, on top of this clip placed at 50.
             // The index 0 mapping to the first track has no such obstacle.
             p.edit([&](CommandHandler& h) { h.addMedia(p.second, AssetProject::copyOf(p.b), 50); });
             c.addTrackMapping({0, p.first});
             c.addTrackMapping({2, p.second});
         },
         [](std::exception const& e) { return dynamic_cast<VtMediaLibException const*>(&e) != nullptr; }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project for each case, so what one failure leaves behind cannot hide or cause
        // another.
        AssetProject p;
        auto const command = std::make_shared<MapProjectAssetToTracksCmd>(p.asset, 30, p.projectBin());
        c.map(p, *command);
        // Taken after map(), because the overlap case adds a clip of its own that belongs to the
        // state to be kept.
        std::string const before = p.document();
        try {
            p.project->execute(command);
            ADD_FAILURE() << "nothing thrown";
        } catch (std::exception const& e) {
            EXPECT_TRUE(c.expected(e)) << e.what();
        }
        EXPECT_EQ(p.document(), before);
        // `a` had to be loaded for the copies, so finding `b` alone shows that the loading was
        // taken back too.
        EXPECT_EQ(p.bin(), (Sources{p.b}));
    }
}

TEST(ProjectAssetCommands, AnAssetWithNoNamedMixerIsRefusedBeforeAnyChange) {
    AssetProject p;
    auto const bare =
        ProjectAsset::create(std::weak_ptr<ThreadSafe>(p.project), std::weak_ptr<ProjectEditRate>(p.project));
    // Gives the asset a source the project lacks. If a command loaded sources before looking for
    // the mixer and left them, the bin would read {b, a}.
    std::const_pointer_cast<SourceBin>(bare->sourceBin())->addSource(p.a);
    std::string const before = p.document();
    std::shared_ptr<Command> const commands[] = {
        std::make_shared<AddProjectAssetToTrackAsGroupCmd>(bare, p.groupTrack, 0, p.projectBin()),
        std::make_shared<MapProjectAssetToTracksCmd>(bare, 0, p.projectBin()),
    };
    for (auto const& command : commands) {
        // Building these commands succeeds; the missing mixer is noticed only on execution. Both
        // run on the same project, so the first must leave it unchanged for the second.
        EXPECT_EQ(messageOf([&] { p.project->execute(command); }),
                  "ProjectAsset's timeline has no named mixer to take clips from");
        EXPECT_EQ(p.document(), before);
        EXPECT_EQ(p.bin(), (Sources{p.b}));
    }
}

TEST(ProjectAssetCommands, DebugFormsAreEmptyElements) {
    AssetProject p;
    auto const sync = SyncProjectAssetSourceBinCmd::create(p.asset, p.projectBin());
    AddProjectAssetToTrackAsGroupCmd const group(p.asset, p.groupTrack, 0, p.projectBin());
    MapProjectAssetToTracksCmd const map(p.asset, 0, p.projectBin());
    // None of the three commands has been executed. Each form starts its ids at 1, and the two
    // spaces before the closing slash are part of the expected text.
    EXPECT_EQ(VtStructuralTest::xmlOf(*sync), "<SyncProjectAssetSourceBinCmd id=\"1\"  />\n");
    EXPECT_EQ(VtStructuralTest::xmlOf(group), "<AddProjectAssetToTrackAsGroupCmd id=\"1\"  />\n");
    EXPECT_EQ(VtStructuralTest::xmlOf(map), "<MapProjectAssetToTracksCmd id=\"1\"  />\n");
}

} // namespace
