// Inserting and putting a clipping through a real project: where the copies land, which clips make
// room, and that undo gives back exactly the project it started from and redo exactly the one after it,
// also when a copy collides after the gaps were opened.
#include "medialib/commands/InsertClippingCmd.h"

#include "ClippingTestSupport.h"
#include "medialib/commands/PutClippingCmd.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/timeline/AbstractVisualTrack.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

using namespace VtMediaLib;
using VtTest::ClippingProject;
using VtTest::CommandFixture;
using VtTest::layout;

namespace {

using VisualTrackPtr = std::shared_ptr<AbstractVisualTrack const>;
using AudioTrackPtr = std::shared_ptr<AudioTrack const>;

// The clipping pasted in every test: copies at 0..50 and 80..120 on its first video track, 20..60 on
// its second, 10..40 on its audio track; 120 ticks long.
struct Clip {
    // The times of the copies count from the earliest clip, not from the range's start at 50: the
    // video clip at 100..150 becomes 0..50, the one at 180..220 becomes 80..120 and the sound at
    // 110..140 becomes 10..40. The length of 120 is the last end minus the first start, 220 - 100.
    Clip() {
        auto const mixer = source.timeline->newAudioMixer(44100, 16, 2);
        auto const audio = source.timeline->newTrack<AudioTrack>(mixer, -1);
        source.place(0, 100, 50);
        source.place(0, 180, 40);
        source.place(1, 120, 40);
        audio->addMedia(std::make_shared<VtTest::TrackAudio>(source.lock, 100, 30), 110);
        Clipping::TrackSet const tracks{source.tracks[0], source.tracks[1], audio};
        clipping =
            std::make_shared<Clipping>(source.timeline, Range<long long>(50, 500), tracks, "clip", false);
        // The clipping has a timeline with tracks of its own. Those tracks, not the ones of the
        // source, are the first half of a pair given to addTrackMap.
        auto const own = clipping->timeline();
        video0 = std::dynamic_pointer_cast<AbstractVisualTrack const>(own->visualMixer()->trackAtIndex(0));
        video1 = std::dynamic_pointer_cast<AbstractVisualTrack const>(own->visualMixer()->trackAtIndex(1));
        audio0 = std::dynamic_pointer_cast<AudioTrack const>(own->audioMixer()->trackAtIndex(0));
    }

    // Declared before the clipping that is built from its timeline, so it is constructed first and
    // destroyed last.
    CommandFixture source{2};
    std::shared_ptr<Clipping> clipping;
    VisualTrackPtr video0, video1;
    AudioTrackPtr audio0;
};

// The destination half of a pair: a track of the project that is pasted into.
VisualTrackPtr video(ClippingProject const& p, int index) {
    return p.tracks.at(index);
}

AudioTrackPtr audio(ClippingProject const& p, int index) {
    return p.audioTracks.at(index);
}

// One paste. The scenario places its clips in the project and hands back the command without
// running it, since the test passes it to roundTrip. The expected layout has one bracket per
// track, with the audio tracks behind a bar that is missing when there is no audio mixer.
struct PasteCase {
    std::string name;
    int numAudioTracks; // -1: no audio mixer
    std::function<std::shared_ptr<Command>(ClippingProject&, Clip const&)> scenario;
    std::string after;
};

// GoogleTest calls this to print the parameter; without it the struct would be shown as raw bytes.
void PrintTo(PasteCase const& c, std::ostream* os) {
    *os << c.name;
}

std::vector<PasteCase> const kInsertClippingCmdCases = {
    {"InsertMovesEveryTrackAndSplitsAtTheTime", 1,
     [](ClippingProject& p, Clip const& c) -> std::shared_ptr<Command> {
         // 300 plus the length of 120 gives 420: the clip starting at 300 moves there whole, while
         // 250..350 is split and its rest, 300..350, goes to 420..470. A copy lands at 300 plus
         // its own time, so 80..120 becomes 380..420.
         p.place(0, 100, 100);
         p.place(0, 300, 100);
         p.place(1, 250, 100);
         p.placeAudio(0, 350, 100);
         auto const command = std::make_shared<InsertClippingCmd>(c.clipping, 300);
         command->addTrackMap(c.video0, video(p, 2));
         command->addTrackMap(c.audio0, audio(p, 0));
         return command;
     },
     "[100..200 420..520 ][250..300 420..470 ][300..350 380..420 ]|[310..340 470..570 ]"},
    {"InsertWithoutPairsOnlyOpensTheGaps", 1,
     [](ClippingProject& p, Clip const& c) -> std::shared_ptr<Command> {
         // The same clips as in the case above, but no pairs: the gaps open on the video and audio
         // tracks although nothing is pasted into them.
         p.place(0, 100, 100);
         p.place(0, 300, 100);
         p.place(1, 250, 100);
         p.placeAudio(0, 350, 100);
         return std::make_shared<InsertClippingCmd>(c.clipping, 300);
     },
     "[100..200 420..520 ][250..300 420..470 ][]|[470..570 ]"},
    {"InsertWithoutAudioMixerOpensVisualGapsOnly", -1,
     [](ClippingProject& p, Clip const& c) -> std::shared_ptr<Command> {
         // The clip 0..100 is split at 50 and its rest moves by 120 to 170..220. The copies go to
         // another track, at 50..100 and 130..170.
         p.place(0, 0, 100);
         auto const command = std::make_shared<InsertClippingCmd>(c.clipping, 50);
         command->addTrackMap(c.video0, video(p, 1));
         return command;
     },
     "[0..50 170..220 ][50..100 130..170 ][]"},
    {"InsertIntoLinkedClipsOpensOneGap", 1,
     [](ClippingProject& p, Clip const& c) -> std::shared_ptr<Command> {
         // Each of the linked clips is split at 100 and its rest moves to 220. If the link made
         // the partner move again, the rests would start at 340.
         CommandFixture::link(p.place(0, 0, 200), p.placeAudio(0, 0, 200));
         auto const command = std::make_shared<InsertClippingCmd>(c.clipping, 100);
         command->addTrackMap(c.video1, video(p, 1));
         return command;
     },
     "[0..100 220..320 ][120..160 ][]|[0..100 220..320 ]"},
    {"InsertBeforeLinkedClipsMovesThemOnce", 1,
     [](ClippingProject& p, Clip const& c) -> std::shared_ptr<Command> {
         // Here the linked clips lie wholly behind the time, so they move without a split: 300
         // becomes 420, and would become 540 if they were moved once per track.
         CommandFixture::link(p.place(0, 300, 100), p.placeAudio(0, 300, 100));
         p.place(1, 350, 30);
         return std::make_shared<InsertClippingCmd>(c.clipping, 100);
     },
     "[420..520 ][470..500 ][]|[420..520 ]"},
    {"PutMovesNothing", 1,
     [](ClippingProject& p, Clip const& c) -> std::shared_ptr<Command> {
         // The time 500 lies behind the placed clips, which keep their ticks. The pairs are
         // crossed, so the first clip track lands on track 1 and the second on track 0.
         p.place(1, 250, 100);
         p.placeAudio(0, 350, 100);
         auto const command = std::make_shared<PutClippingCmd>(c.clipping, 500);
         command->addTrackMap(c.video0, video(p, 1));
         command->addTrackMap(c.video1, video(p, 0));
         command->addTrackMap(c.audio0, audio(p, 0));
         return command;
     },
     "[520..560 ][250..350 500..550 580..620 ][]|[350..450 510..540 ]"},
};

class ClippingPaste : public ::testing::TestWithParam<PasteCase> {};

// The layout is compared after roundTrip, so the expected text describes the state that roundTrip
// leaves behind.
TEST_P(ClippingPaste, LandsTheCopiesAndUndoesExactly) {
    Clip const c;
    ClippingProject p(3, GetParam().numAudioTracks);
    VtTest::roundTrip(p, GetParam().scenario(p, c));
    EXPECT_EQ(layout(*p.project->timeline()), GetParam().after);
    // The clipping itself is left as it was.
    EXPECT_EQ(layout(*c.clipping->timeline()), "[0..50 80..120 ][20..60 ]|[10..40 ]");
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, ClippingPaste, ::testing::ValuesIn(kInsertClippingCmdCases),
                         [](auto const& info) { return info.param.name; });

// The copy 0..50 would land at 500..550, over the clip at 520..530. The audio copy has a free
// place at 510..540, so comparing the whole state also shows that it was not left behind.
TEST(ClippingPasteFailure, APutOverAClipChangesNothing) {
    Clip const c;
    ClippingProject p(3, 1);
    p.place(1, 520, 10);
    auto const command = std::make_shared<PutClippingCmd>(c.clipping, 500);
    command->addTrackMap(c.audio0, audio(p, 0));
    command->addTrackMap(c.video0, video(p, 1));
    std::string const before = p.state();
    EXPECT_THROW(p.execute(command), CollisionException);
    EXPECT_TRUE(p.state() == before);
}

// At 60 the clips 0..100 and 50..150 have to be split and the sound at 80 moved before the copies
// collide. The layout at the end shows the split clips whole again and the sound back at 80.
TEST(ClippingPasteFailure, AnInsertWhoseCopiesCollideClosesItsGapsAgain) {
    Clip const c;
    ClippingProject p(3, 1);
    p.place(0, 0, 100);
    p.place(1, 50, 100);
    p.placeAudio(0, 80, 100);
    // Both clip tracks onto one destination: their copies overlap once the gaps are open.
    auto const command = std::make_shared<InsertClippingCmd>(c.clipping, 60);
    command->addTrackMap(c.video0, video(p, 2));
    command->addTrackMap(c.video1, video(p, 2));
    std::string const before = p.state();
    EXPECT_THROW(p.execute(command), CollisionException);
    EXPECT_TRUE(p.state() == before);
    EXPECT_EQ(layout(*p.project->timeline()), "[0..100 ][50..150 ][]|[80..180 ]");
}

TEST(ClippingPasteEmpty, WithoutMixersOrPairsNothingChanges) {
    Clip const c;
    ClippingProject p(0);
    p.project->execute(
        std::make_shared<VtTest::SetUpCommand>([](CommandHandler& h) { h.removeVisualMixer(); }));
    std::string const before = p.state();
    EXPECT_TRUE(p.execute(std::make_shared<InsertClippingCmd>(c.clipping, 10)));
    EXPECT_TRUE(p.execute(std::make_shared<PutClippingCmd>(c.clipping, 10)));
    EXPECT_TRUE(p.state() == before);
    // One undo for each paste: both reported success although they had nothing to change.
    p.undo();
    p.undo();
    EXPECT_TRUE(p.state() == before);
}

std::string insertClippingCmdXmlOf(Command const& command) {
    std::ostringstream out;
    command.toXML(out);
    return out.str();
}

// The insert has a pair, yet the expected text names none. A negative time is written as it
// stands.
TEST(ClippingPasteXml, NamesTheClippingAndTheTimeWithoutBody) {
    Clip const c;
    ClippingProject p;
    auto const insert = std::make_shared<InsertClippingCmd>(c.clipping, 90);
    insert->addTrackMap(c.video0, video(p, 0));
    std::ostringstream address;
    address << static_cast<void const*>(c.clipping.get());
    EXPECT_EQ(insertClippingCmdXmlOf(*insert),
              "<InsertClippingCmd id=\"1\" clipping=\"" + address.str() + "\" time=\"90\" />\n");
    EXPECT_EQ(insertClippingCmdXmlOf(PutClippingCmd(c.clipping, -5)),
              "<PutClippingCmd id=\"1\" clipping=\"" + address.str() + "\" time=\"-5\" />\n");
}

TEST(ClippingPasteClone, ACopyKeepsClippingAndTimeButNeitherPairsNorSteps) {
    Clip const c;
    ClippingProject p;
    auto const put = std::make_shared<PutClippingCmd>(c.clipping, 500);
    put->addTrackMap(c.video0, video(p, 0));
    auto const insert = std::make_shared<InsertClippingCmd>(c.clipping, 500);
    insert->addTrackMap(c.video0, video(p, 1));
    // Run before it is cloned, so that it has recorded steps which the copy must not take over.
    ASSERT_TRUE(p.execute(put));
    std::unique_ptr<PutClippingCmd> const putCopy(put->clone());
    std::unique_ptr<InsertClippingCmd> const insertCopy(insert->clone());
    EXPECT_EQ(putCopy->clipping(), c.clipping);
    EXPECT_EQ(putCopy->time(), 500);
    EXPECT_FALSE(putCopy->hasMapping(c.video0));
    EXPECT_EQ(putCopy->numUndoCommands(), 0u);
    EXPECT_EQ(insertCopy->clipping(), c.clipping);
    EXPECT_EQ(insertCopy->time(), 500);
    EXPECT_FALSE(insertCopy->hasMapping(c.video0));
    // Pairs given to a copy stay with it.
    putCopy->addTrackMap(c.video1, video(p, 2));
    EXPECT_FALSE(put->hasMapping(c.video1));
    // The steps of the executed command are still there after its copy was made and given a pair.
    EXPECT_EQ(put->numUndoCommands(), 2u);
}

} // namespace
