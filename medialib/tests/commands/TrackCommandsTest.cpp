// Creating, removing and swapping tracks as commands of a real project: undo gives back exactly the
// project before, redo exactly the one after, with the very same track objects.
#include "StructuralCommandFixture.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewAudioTrackCmd.h"
#include "medialib/commands/NewImageTrackCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/commands/SwapTrackOrderCmd.h"
#include "medialib/exceptions/AddRemoveException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "timeline/TimelineTestSupport.h"

#include <functional>
#include <vector>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

// Three visual tracks with a clip on each, two audio tracks and a named mixer of two generic tracks.
struct TrackProject : StructuralFixture {
    // Both mixers are made before the loops, since the visual and audio tracks are created without
    // naming a mixer and need theirs to exist. The values differ per track: 10, 11 and 12 for the
    // clips, at times 0, 5 and 10, so tracks that end up in the wrong order can be told apart.
    TrackProject() {
        edit([&](CommandHandler& h) {
            h.newVisualMixer(640, 480);
            h.newAudioMixer(48000, 16, 2);
            named = h.newMixer("extra");
            for (int i = 0; i < 3; ++i) {
                visual.push_back(h.newVisualTrack(-1));
                h.addMedia(visual.back(), VtTimelineTest::KindImage::create(clipLock, 10 + i), 5 * i);
            }
            for (int i = 0; i < 2; ++i)
                audio.push_back(h.newAudioTrack(-1));
            for (int i = 0; i < 2; ++i)
                generic.push_back(h.newTrack(named, -1));
        });
    }

    // Asks the timeline at each call and hands the result out as a const Mixer, the type the track
    // commands below take.
    std::shared_ptr<Mixer const> visualMixer() const { return project->timeline()->visualMixer(); }

    std::shared_ptr<Mixer> named;
    // The tracks are appended in creation order, so an index into one of these vectors equals the
    // position in the mixer until a command under test shifts it. The vectors themselves are not
    // updated by commands.
    std::vector<std::shared_ptr<Track>> visual;
    std::vector<std::shared_ptr<Track>> audio;
    std::vector<std::shared_ptr<Track>> generic;
};

// The command comes from a function because it refers to tracks of a project that does not exist
// until the test body runs. Each case thus works on a project of its own.
struct RoundTripCase {
    char const* name;
    std::function<std::shared_ptr<Command>(TrackProject&)> command;
    // False for a command that succeeds but leaves the document as it was, such as swapping a
    // track with itself.
    bool changes = true;
};

std::vector<RoundTripCase> const kCases = {
    {"NewTrackBetween",
     [](TrackProject& p) { return NewTrackCmd<Mixer, Track>::create(p.visualMixer(), 1); }},
    {"NewTrackAppended",
     [](TrackProject& p) { return NewTrackCmd<Mixer, Track>::create(p.visualMixer(), -1); }},
    {"NewTrackFirstInNamedMixer",
     [](TrackProject& p) { return NewTrackCmd<Mixer, Track>::create(p.named, 0); }},
    {"NewTrackInAudioMixer",
     [](TrackProject& p) {
         // Two audio tracks occupy 0 and 1, so 2 is the position just past the last one: the
         // explicit way to append, next to -1.
         return NewTrackCmd<Mixer, Track>::create(p.project->timeline()->audioMixer(), 2);
     }},
    {"NewVisualTrackFirst", [](TrackProject&) { return NewVisualTrackCmd::create(0); }},
    {"NewAudioTrackAppended", [](TrackProject&) { return NewAudioTrackCmd::create(-1); }},
    {"RemoveFirstVisualTrack",
     [](TrackProject& p) { return std::make_shared<RemoveTrackCmd<Track>>(p.visual[0]); }},
    {"RemoveLastAudioTrack",
     [](TrackProject& p) { return std::make_shared<RemoveTrackCmd<Track>>(p.audio[1]); }},
    {"RemoveGenericTrack",
     [](TrackProject& p) { return std::make_shared<RemoveTrackCmd<Track>>(p.generic[0]); }},
    {"RemoveVisualTrackByKind",
     [](TrackProject& p) {
         // The fixture keeps its tracks as plain Track, while this form of the command wants the
         // specific kind. The cast shares ownership with the stored pointer, so the command still
         // names the very same object.
         return std::make_shared<RemoveTrackCmd<AbstractVisualTrack>>(
             std::dynamic_pointer_cast<AbstractVisualTrack const>(p.visual[1]));
     }},
    {"RemoveAudioTrackByKind",
     [](TrackProject& p) {
         return std::make_shared<RemoveTrackCmd<AudioTrack>>(
             std::dynamic_pointer_cast<AudioTrack const>(p.audio[0]));
     }},
    {"SwapFirstAndLast",
     [](TrackProject& p) { return SwapTrackOrderCmd::create(p.visualMixer(), p.visual[0], p.visual[2]); }},
    {"SwapWithItself",
     [](TrackProject& p) { return SwapTrackOrderCmd::create(p.visualMixer(), p.visual[1], p.visual[1]); },
     false},
};

class TrackRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(TrackRoundTrip, UndoAndRedoGiveBackTheDocuments) {
    TrackProject p;
    // The command is handed over before it has run; roundTrip drives it and is told whether a
    // difference in the document is expected.
    VtTest::roundTrip(p, GetParam().command(p), VtTest::changeWhen(GetParam().changes));
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, TrackRoundTrip, ::testing::ValuesIn(kCases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(TrackCommands, RedoPutsTheSameTrackBackWhereItWasRemoved) {
    TrackProject p;
    auto const command = NewTrackCmd<Mixer, Track>::create(p.visualMixer(), -1);
    p.project->execute(command);
    auto const created = command->createdTrack();
    ASSERT_TRUE(created);
    // Positions 0 to 2 are taken by the fixture's tracks, so -1 resolves to 3.
    EXPECT_EQ(p.visualMixer()->indexForTrack(created), 3);

    p.project->undo();
    // The command keeps the track while it is out of the mixer; that is what lets redo insert the
    // same object instead of making a new one. The removal info names the resolved position 3, not
    // the -1 that was asked for.
    EXPECT_EQ(command->createdTrack(), created);
    EXPECT_EQ(command->removeTrackInfo().index(), 3);
    EXPECT_EQ(command->removeTrackInfo().track(), created);
    // A track the mixer does not hold has index -1.
    EXPECT_EQ(p.visualMixer()->indexForTrack(created), -1);

    p.project->redo();
    EXPECT_EQ(p.visualMixer()->trackAtIndex(3), created);
    EXPECT_EQ(command->createdTrack(), created);
}

// The second command is bound to the track object the first one made. If redo of the creation
// produced another track, the redo of adding the clip would work on a track outside the mixer.
TEST(TrackCommands, AClipOnACreatedTrackSurvivesUndoAndRedoOfBoth) {
    TrackProject p;
    auto const create = NewVisualTrackCmd::create(1);
    p.project->execute(create);
    auto const track = create->visualTrack();
    auto const clip = VtTimelineTest::KindImage::create(p.clipLock, 20);
    p.project->execute(AddMediaCmd::create(track, clip, 40));
    std::string const after = p.written();

    // Undo runs backwards, first the clip and then its track; redo brings the track back before
    // the clip that needs it.
    p.project->undo();
    p.project->undo();
    p.project->redo();
    p.project->redo();
    EXPECT_EQ(create->visualTrack(), track);
    EXPECT_EQ(p.visualMixer()->trackAtIndex(1), track);
    EXPECT_EQ(clip->parentTrack().lock(), track);
    EXPECT_EQ(p.written(), after);
}

// Both go to position 0, so the second creation pushes the first track to position 1. Redo has to
// repeat the insertions in the original order to reach the same arrangement.
TEST(TrackCommands, TwoCreationsAtTheFrontComeBackInTheirOrder) {
    TrackProject p;
    auto const first = NewTrackCmd<Mixer, Track>::create(p.visualMixer(), 0);
    auto const second = NewTrackCmd<Mixer, Track>::create(p.visualMixer(), 0);
    p.project->execute(first);
    p.project->execute(second);
    std::string const after = p.written();
    p.project->undo();
    p.project->undo();
    // The second track was already gone when the first was taken out, so the first was back at 0
    // by then, not at 1.
    EXPECT_EQ(first->removeTrackInfo().index(), 0);
    p.project->redo();
    p.project->redo();
    EXPECT_EQ(p.visualMixer()->trackAtIndex(0), second->createdTrack());
    EXPECT_EQ(p.visualMixer()->trackAtIndex(1), first->createdTrack());
    EXPECT_EQ(p.written(), after);
}

// With three tracks the accepted values run from -1 to 3, so 4 and -2 are the nearest ones outside
// on either side. A fresh project per value keeps the two attempts apart.
TEST(TrackCommands, CreationIndicesOutsideTheListAreRefused) {
    for (int index : {4, -2}) {
        TrackProject p;
        std::string const before = p.written();
        auto const command = NewTrackCmd<Mixer, Track>::create(p.visualMixer(), index);
        try {
            p.project->execute(command);
            // Records the failure without leaving the test, so the checks after the catch block
            // still run.
            ADD_FAILURE() << "index " << index << " was taken";
        } catch (ValueException<int> const& e) {
            EXPECT_STREQ(e.what(), "invalid index");
        }
        // The refusal comes before a track is stored in the command.
        EXPECT_FALSE(command->createdTrack());
        EXPECT_EQ(p.written(), before);
    }
}

TEST(TrackCommands, AVisualTrackNeedsAVisualMixer) {
    // The plain fixture is used on purpose, since TrackProject creates a visual mixer in its
    // constructor.
    StructuralFixture p;
    // Creation takes just a position, so the missing mixer shows up when the command is executed.
    auto const command = NewVisualTrackCmd::create(-1);
    EXPECT_THROW(p.project->execute(command), AddRemoveException);
    EXPECT_FALSE(command->visualTrack());
}

TEST(TrackCommands, ARemovedGenericTrackGoesBackIntoItsOwnMixer) {
    TrackProject p;
    // The command gets the track alone and finds out mixer and position itself; undo relies on
    // both to put the track back.
    auto const command = std::make_shared<RemoveTrackCmd<Track>>(p.generic[1]);
    p.project->execute(command);
    EXPECT_EQ(command->removeTrackInfo().mixer(), p.named);
    EXPECT_EQ(command->removeTrackInfo().index(), 1);
    p.project->undo();
    EXPECT_EQ(p.named->trackAtIndex(1), p.generic[1]);
    // Guards against putting the track back into the timeline's main visual mixer instead of the
    // named one.
    EXPECT_EQ(p.visualMixer()->indexForTrack(p.generic[1]), -1);
}

TEST(TrackCommands, TheDebugFormOfAFreshCommandHasNoTracks) {
    auto const command = NewVisualTrackCmd::create(2);
    // The text of a null pointer depends on the platform, so it is produced at run time rather
    // than written into the expected string.
    std::string const null = VtStructuralTest::pointerText(nullptr);
    // The index belongs to the removal info, which is still unset, so it reads 0 although position
    // 2 was asked for.
    EXPECT_EQ(VtStructuralTest::xmlOf(*command), "<NewVisualTrackCmd id=\"1\" visualTrack=\"" + null +
                                                     "\" removedVTrack=\"" + null +
                                                     "\" removedVTrackIndex=\"0\" />\n");
    EXPECT_EQ(command->description(), "");
}

} // namespace
