// Creating and removing mixers as commands of a real project: undo gives back exactly the project
// before, redo exactly the one after, with the very same mixer objects and their tracks.
#include "StructuralCommandFixture.h"
#include "medialib/commands/NewAudioMixerCmd.h"
#include "medialib/commands/NewAudioTrackCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/commands/RemoveMixerCmd.h"
#include "medialib/exceptions/AddRemoveException.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "timeline/TimelineTestSupport.h"

#include <functional>
#include <vector>

using namespace VtMediaLib;
using VtStructuralTest::StructuralFixture;

namespace {

// Exceptions not derived from E pass through and fail the calling test. The text returned when
// nothing is thrown matches no expected message, so a missing exception shows up in the
// comparison.
template <class E> std::string messageOf(std::function<void()> const& run) {
    try {
        run();
    } catch (E const& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// Fills the project: mixers of every kind, tracks in them and a clip.
void populate(StructuralFixture& p) {
    // The visual and audio tracks are requested without naming a mixer, unlike the track in
    // "first", so their mixers are created ahead of them.
    p.edit([&](CommandHandler& h) {
        h.newVisualMixer(320, 240);
        h.newAudioMixer(44100, 32, 2);
        auto const named = h.newMixer("first");
        h.newTrack(named, -1);
        h.addMedia(h.newVisualTrack(-1), VtTimelineTest::KindImage::create(p.clipLock, 12), 3);
        h.newAudioTrack(-1);
    });
}

// Holds a factory instead of a finished command, so each test run gets a fresh one that has not
// been executed.
struct RoundTripCase {
    char const* name;
    bool populated;
    std::function<std::shared_ptr<Command>()> command;
};

// The removal cases need the populated project because removing a missing mixer is refused. The
// visual mixer case starts from an unpopulated one because a second visual mixer is refused.
std::vector<RoundTripCase> const kCases = {
    {"NewVisualMixer", false, [] { return NewVisualMixerCmd::create(640, 480); }},
    {"NewAudioMixer", false, [] { return NewAudioMixerCmd::create(44100, 32, 2); }},
    {"NewNamedMixer", false, [] { return NewMixerCmd::create("extra"); }},
    {"NewNamedMixerBesideOthers", true, [] { return NewMixerCmd::create("second"); }},
    {"RemoveVisualMixerWithTracks", true, [] { return RemoveMixerCmd<VisualMixer>::create(); }},
    {"RemoveAudioMixerWithTracks", true, [] { return RemoveMixerCmd<AudioMixer>::create(); }},
};

class MixerRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The project is filled before the command is made and run, so the state that undo must reproduce
// includes the existing mixers, tracks and clip.
TEST_P(MixerRoundTrip, UndoAndRedoGiveBackTheDocuments) {
    StructuralFixture p;
    if (GetParam().populated)
        populate(p);
    VtTest::roundTrip(p, GetParam().command());
}

// The case name becomes part of the test name, so GoogleTest requires it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Commands, MixerRoundTrip, ::testing::ValuesIn(kCases),
                         [](auto const& info) { return std::string(info.param.name); });

// Compares pointers, not contents: a redo that built an equal new mixer would fail here.
TEST(MixerCommands, TheVisualMixerComesBackAsTheSameObject) {
    StructuralFixture p;
    auto const command = NewVisualMixerCmd::create(640, 480);
    p.project->execute(command);
    auto const mixer = command->visualMixer();
    ASSERT_TRUE(mixer);
    EXPECT_EQ(p.project->timeline()->visualMixer(), mixer);
    EXPECT_EQ(p.project->timeline()->attributeWidth()->value(), 640);
    EXPECT_EQ(p.project->timeline()->attributeHeight()->value(), 480);

    p.project->undo();
    EXPECT_FALSE(p.project->timeline()->visualMixer());
    // The command still hands out its mixer while the timeline has none, which is how redo can put
    // the same object back.
    EXPECT_EQ(command->visualMixer(), mixer);
    p.project->redo();
    EXPECT_EQ(p.project->timeline()->visualMixer(), mixer);
    EXPECT_EQ(command->visualMixer(), mixer);
}

// The second command is created outside the lambda so that it can be asked afterwards whether it
// kept a mixer from the refused run.
TEST(MixerCommands, ASecondVisualMixerIsRefused) {
    StructuralFixture p;
    p.project->execute(NewVisualMixerCmd::create(640, 480));
    auto const second = NewVisualMixerCmd::create(100, 100);
    EXPECT_EQ(messageOf<AddRemoveException>([&] { p.project->execute(second); }),
              "Can't create a new video mixer if we already have one");
    EXPECT_FALSE(second->visualMixer());
}

// Two separate history entries are undone newest first, the track and then the mixer, and redone
// in the opposite order, so the mixer is back before its track is added again.
TEST(MixerCommands, TheAudioMixerAndItsTrackComeBackAsTheSameObjects) {
    StructuralFixture p;
    auto const mixerCmd = NewAudioMixerCmd::create(44100, 32, 2);
    auto const trackCmd = NewAudioTrackCmd::create(-1);
    p.project->execute(mixerCmd);
    p.project->execute(trackCmd);
    auto const mixer = mixerCmd->audioMixer();
    auto const track = trackCmd->audioTrack();
    std::string const after = p.written();
    p.project->undo();
    p.project->undo();
    EXPECT_FALSE(p.project->timeline()->audioMixer());
    p.project->redo();
    p.project->redo();
    EXPECT_EQ(p.project->timeline()->audioMixer(), mixer);
    // Identity of the track matters as well as that of the mixer; the written text alone would not
    // reveal a replaced object.
    EXPECT_EQ(mixer->trackAtIndex(0), track);
    EXPECT_EQ(p.written(), after);
}

// The mixer is looked up by name: after undo "extra" finds nothing, although the command still
// holds the object, and redo binds the name to that same object.
TEST(MixerCommands, ANamedMixerIsUnboundAndBoundAgain) {
    StructuralFixture p;
    auto const command = NewMixerCmd::create("extra");
    p.project->execute(command);
    auto const mixer = command->createdMixer();
    EXPECT_EQ(p.project->timeline()->mixer("extra"), mixer);
    p.project->undo();
    EXPECT_FALSE(p.project->timeline()->mixer("extra"));
    EXPECT_EQ(command->createdMixer(), mixer);
    p.project->redo();
    EXPECT_EQ(p.project->timeline()->mixer("extra"), mixer);
    EXPECT_EQ(command->description(), "NewMixerCmd");
}

// Both removals run against a fresh project without mixers, and each kind has its own message.
TEST(MixerCommands, RemovingAMissingMixerIsRefused) {
    StructuralFixture p;
    EXPECT_EQ(
        messageOf<AddRemoveException>([&] { p.project->execute(RemoveMixerCmd<VisualMixer>::create()); }),
        "Can't remove a video mixer if we don't have one");
    EXPECT_EQ(
        messageOf<AddRemoveException>([&] { p.project->execute(RemoveMixerCmd<AudioMixer>::create()); }),
        "Can't remove an audio mixer if we don't have one");
}

// The commands are never executed, so their mixer pointers print as null. The comparison is exact,
// including the double space in the first form and the closing newline.
TEST(MixerCommands, DebugForms) {
    // Taken from the helper because the printed form of a null pointer differs between standard
    // libraries.
    std::string const null = VtStructuralTest::pointerText(nullptr);
    EXPECT_EQ(VtStructuralTest::xmlOf(*NewMixerCmd::create("whatever")), "<NewMixerCmd id=\"1\"  />\n");
    // The fractional height shows that the size is not rounded to whole pixels on output.
    EXPECT_EQ(VtStructuralTest::xmlOf(*NewVisualMixerCmd::create(640, 480.5f)),
              "<NewVisualMixerCmd id=\"1\" visualMixer=\"" + null + "\" width=\"640\" height=\"480.5\" />\n");
    EXPECT_EQ(VtStructuralTest::xmlOf(*NewAudioMixerCmd::create(44100, 32, 2)),
              "<NewAudioMixerCmd id=\"1\" audioMixer=\"" + null +
                  "\" sampleRate=\"44100\" bitDepth=\"32\" numChannels=\"2\" />\n");
}

} // namespace

// A reader executes each creating command and then asks it for what it made; before the command ran
// there is nothing to hand out.
TEST(MixerCommands, CreatingCommandsHandOutWhatTheyMadeOnlyOnceRun) {
    // Asking too early gives an empty pointer and does not throw, for mixers and tracks alike.
    StructuralFixture p;
    auto const visualMixer = NewVisualMixerCmd::create(640, 480);
    auto const audioMixer = NewAudioMixerCmd::create(48000, 16, 2);
    auto const visualTrack = NewVisualTrackCmd::create(-1);
    auto const audioTrack = NewAudioTrackCmd::create(-1);
    EXPECT_FALSE(visualMixer->visualMixer());
    EXPECT_FALSE(audioMixer->audioMixer());
    EXPECT_FALSE(visualTrack->visualTrack());
    EXPECT_FALSE(audioTrack->audioTrack());

    // Both mixers run before the tracks that go into them.
    p.project->execute(visualMixer);
    p.project->execute(audioMixer);
    p.project->execute(visualTrack);
    p.project->execute(audioTrack);
    auto const timeline = p.project->timeline();
    EXPECT_EQ(visualMixer->visualMixer(), timeline->visualMixer());
    EXPECT_EQ(audioMixer->audioMixer(), timeline->audioMixer());
    // Checked first because two null pointers would compare equal in the next line and hide a
    // missing track.
    ASSERT_TRUE(visualTrack->visualTrack());
    // Index -1 was passed on creation, and in a mixer without tracks the new track ends up at
    // index 0.
    EXPECT_EQ(timeline->visualMixer()->trackAtIndex(0), visualTrack->visualTrack());
    ASSERT_TRUE(audioTrack->audioTrack());
    EXPECT_EQ(timeline->audioMixer()->trackAtIndex(0), audioTrack->audioTrack());
}
