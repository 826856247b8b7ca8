// The commands that split or cut a clip, run on the real clip kinds a user has: sound from a WAV file,
// a movie and a screen recording written with FFmpeg, a PNG still, a callout and both transitions. Each
// piece after the cut is a copy of the clip and must come out as a clip of the same kind that takes
// part in dispatch, links, edge modifications and undo like its original; the whole project document
// is compared after execute, undo and redo.
#include "RoundTrip.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/commands/CloneInsertMediasCmd.h"
#include "medialib/commands/CutRangeClippingCmd.h"
#include "medialib/commands/InsertClippingCmd.h"
#include "medialib/commands/IntraMediaCutCmd.h"
#include "medialib/commands/RemoveRangeMediaCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/commands/SplittingRippleMoveCmd.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/project/EdgeModCommandHandler.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "support/RealClipKinds.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace VtMediaLib;

namespace {

// Every clip under test covers one second, [30, 60) at the project's 30 ticks a second; the commands
// work at tick 40, inside it.
constexpr long long kStart = 30;
constexpr long long kLength = 30;
constexpr long long kAt = 40;

using Spans = std::vector<std::pair<long long, long long>>;

// The clips of a case go on the first track of their kind, a second clip (the one a clone-insert
// copies) on the second.
struct RealClipProject : VtTest::RealKindsProject {
    using VtTest::RealKindsProject::place;

    std::shared_ptr<Media const> place(std::shared_ptr<Media> const& clip,
                                       std::shared_ptr<Track const> const& track, long long start) {
        edit([&](CommandHandler& h) { h.addMedia(track, clip, start); });
        return clip;
    }

    static std::shared_ptr<Media const> clipAt(std::shared_ptr<Track const> const& track, long long start) {
        for (auto const& clip : track->allMedias())
            if (clip->trackRange().start() == start)
                return clip;
        return nullptr;
    }

    // A fade in over the clip's first five ticks and a fade out over its last five, on the clip's
    // parameter of that name. Looking it up reads the clip's parameter list, which gives an audio
    // clip its empty captions parameter (as reading a saved project does) before any document is
    // taken, so that the documents compared differ by the command alone.
    void addFades(std::shared_ptr<Media const> const& clip, std::string const& parameterName) {
        auto const level = EdgeModCloneUtil::findDoubleParamWithName(clip.get(), parameterName);
        ASSERT_TRUE(level);
        auto const edges = std::dynamic_pointer_cast<EdgeModifiable const>(clip);
        edit([&](CommandHandler& h) {
            auto* const handler = h.edgeModCommandHandler();
            handler->addLeftEdgeModification("fade", edges, EdgeModification(level, FadeInFunc()));
            handler->setLeftEdgeModificationLength("fade", edges, 5);
            handler->addRightEdgeModification("fade", edges, EdgeModification(level, FadeOutFunc()));
            handler->setRightEdgeModificationLength("fade", edges, 5);
        });
    }

    // The clip's fade group as "left <length> <function>, right <length> <function>", each function
    // followed by "*" when it drives a parameter of another clip.
    static std::string fades(std::shared_ptr<Media const> const& clip) {
        auto const& edges = dynamic_cast<EdgeModifiable const&>(*clip);
        auto const side = [&](std::list<EdgeModification> const& modifications) {
            std::string text;
            for (auto const& modification : modifications) {
                text += " " + modification.func().ident();
                auto const parameters = clip->parameterVector();
                bool own = false;
                for (auto const& parameter : *parameters)
                    own = own || parameter == modification.parameter();
                if (!own)
                    text += "*";
            }
            return text;
        };
        std::ostringstream out;
        out << "left " << edges.leftEdgeModificationLength("fade")
            << side(edges.leftEdgeModifications("fade")) << ", right "
            << edges.rightEdgeModificationLength("fade") << side(edges.rightEdgeModifications("fade"));
        return out.str();
    }

    static Spans spans(Track const& track) {
        Spans result;
        for (auto const& clip : track.allMedias())
            result.emplace_back(clip->trackRange().start(), clip->trackRange().end());
        return result;
    }

    std::shared_ptr<Track const> pictures(int index) const {
        return track(VtTest::TrackFamily::Visual, index);
    }
    std::shared_ptr<Track const> sounds(int index) const { return track(VtTest::TrackFamily::Audio, index); }
};

// --- the clip kinds ---------------------------------------------------------------------------------

struct ClipKind {
    std::string name;
    MediaKind kind;
    bool sound;
    // The parameter the clip is faded in and out on; transitions list no parameters and get no fades.
    std::string faded;
    // Puts a clip of the kind on the track at the tick, its length kLength.
    std::function<std::shared_ptr<Media const>(RealClipProject&, std::shared_ptr<Track const> const&,
                                               long long)>
        place;
};

// A kind the project makes, placed as its own clip of kLength ticks.
std::function<std::shared_ptr<Media const>(RealClipProject&, std::shared_ptr<Track const> const&, long long)>
made(VtTest::ClipKind kind) {
    return [kind](RealClipProject& p, std::shared_ptr<Track const> const& track, long long start) {
        int const index = track == p.track(kind, 0) ? 0 : 1;
        return std::shared_ptr<Media const>(p.place(kind, index, start, kLength));
    };
}

std::vector<ClipKind> const kKinds = {
    {"SoundFromWav", MediaKind::AMFile, true, "volume", made(VtTest::ClipKind::Audio)},
    {"Movie", MediaKind::StandardVMFile, false, "opacity", made(VtTest::ClipKind::Video)},
    {"ScreenRecording", MediaKind::ScreenVMFile, false, "opacity", made(VtTest::ClipKind::ScreenRecording)},
    {"PngStill", MediaKind::IMFile, false, "opacity", made(VtTest::ClipKind::Image)},
    {"Callout", MediaKind::Callout, false, "opacity", made(VtTest::ClipKind::Callout)},
    // Bare transitions, without the effect the project's own carry: an effect on a transition makes
    // it refuse to be cut, and these cases are about the pieces of a cut.
    {"ImageTransition", MediaKind::ImageTransition, false, "",
     [](RealClipProject& p, std::shared_ptr<Track const> const& track, long long start) {
         return p.place(ImageTransition::create(kLength, p.project), track, start);
     }},
    {"AudioTransition", MediaKind::AudioTransition, true, "",
     [](RealClipProject& p, std::shared_ptr<Track const> const& track, long long start) {
         return p.place(AudioTransition::create(kLength, p.project), track, start);
     }},
};

// --- the commands -----------------------------------------------------------------------------------

struct Scene {
    RealClipProject& project;
    ClipKind const& kind;
    std::shared_ptr<Track const> track;
    std::shared_ptr<Media const> clip;

    std::shared_ptr<Track const> secondTrack() const {
        return kind.sound ? project.sounds(1) : project.pictures(1);
    }
};

struct CutCommand {
    std::string name;
    std::function<std::shared_ptr<Command>(Scene&)> make;
    // The clips of the cut track afterwards.
    Spans after;
};

std::vector<CutCommand> const kCommands = {
    {"Split",
     [](Scene& s) -> std::shared_ptr<Command> { return SplitCmd::create(s.track, kAt); },
     {{30, 40}, {40, 60}}},
    {"IntraMediaCut",
     [](Scene& s) -> std::shared_ptr<Command> {
         return IntraMediaCutCmd::create(s.track, Range<long long>(kAt, 10));
     },
     {{30, 40}, {50, 60}}},
    {"SplittingRippleMove",
     [](Scene& s) -> std::shared_ptr<Command> {
         auto const command = SplittingRippleMoveCmd::create(kAt, 20);
         command->addTrack(s.track);
         return command;
     },
     {{30, 40}, {60, 80}}},
    {"RemoveRange",
     [](Scene& s) -> std::shared_ptr<Command> {
         auto const command =
             RemoveRangeMediaCmd::create(s.project.project->timeline(), Range<long long>(kAt, 10));
         command->addTrack(s.track);
         return command;
     },
     {{30, 40}, {50, 60}}},
    {"CutRangeClipping",
     [](Scene& s) -> std::shared_ptr<Command> {
         auto const command =
             CutRangeClippingCmd::create(s.project.project->timeline(), Range<long long>(kAt, 10), "cut");
         command->addTrack(s.track);
         return command;
     },
     {{30, 40}, {50, 60}}},
    {"InsertClipping",
     // The clipping holds a copy of the whole clip; pasted at 40 it opens 30 ticks there.
     [](Scene& s) -> std::shared_ptr<Command> {
         auto const clipping =
             std::make_shared<Clipping>(s.project.project->timeline(), Range<long long>(kStart, kLength),
                                        Clipping::TrackSet{s.track}, "paste", false);
         auto const own = clipping->timeline();
         auto const command = std::make_shared<InsertClippingCmd>(clipping, kAt);
         if (s.kind.sound)
             command->addTrackMap(
                 std::dynamic_pointer_cast<AudioTrack const>(own->audioMixer()->trackAtIndex(0)),
                 std::dynamic_pointer_cast<AudioTrack const>(s.track));
         else
             command->addTrackMap(
                 std::dynamic_pointer_cast<AbstractVisualTrack const>(own->visualMixer()->trackAtIndex(0)),
                 std::dynamic_pointer_cast<AbstractVisualTrack const>(s.track));
         return command;
     },
     {{30, 40}, {40, 70}, {70, 90}}},
    {"CloneInsert",
     // Copies a second clip of the kind that starts at 40 on the other track into the cut track there.
     [](Scene& s) -> std::shared_ptr<Command> {
         auto const other = s.kind.place(s.project, s.secondTrack(), kAt);
         auto const command = CloneInsertMediasCmd::create(kAt);
         command->addMapping(s.track, other);
         return command;
     },
     {{30, 40}, {40, 70}, {70, 90}}},
};

struct Case {
    ClipKind const* kind;
    CutCommand const* command;
};

void PrintTo(Case const& c, std::ostream* os) {
    *os << c.command->name << " of " << c.kind->name;
}

std::vector<Case> allCases() {
    std::vector<Case> result;
    for (auto const& command : kCommands)
        for (auto const& kind : kKinds)
            result.push_back({&kind, &command});
    return result;
}

class SplitRealClips : public ::testing::TestWithParam<Case> {};

// The pieces are copies of the clip: the project puts each on a track only after the add-media guard
// has dispatched on it, which needs the copy to hand out shared pointers to itself. Afterwards every
// clip on the cut track is of the cut clip's kind, and the clip itself keeps the first piece.
TEST_P(SplitRealClips, CutsTheClipIntoPiecesOfItsKindAndUndoesToTheSameDocument) {
    Case const& c = GetParam();
    RealClipProject p;
    std::shared_ptr<Track const> const track = c.kind->sound ? p.sounds(0) : p.pictures(0);
    auto const clip = c.kind->place(p, track, kStart);
    ASSERT_TRUE(clip);
    ASSERT_EQ(TrackMediaOps::kind(*clip), c.kind->kind);
    ASSERT_EQ(RealClipProject::spans(*track), (Spans{{kStart, kStart + kLength}}));
    if (!c.kind->faded.empty())
        p.addFades(clip, c.kind->faded);

    Scene scene{p, *c.kind, track, clip};
    auto const command = c.command->make(scene);
    VtTest::roundTrip(p, command);

    EXPECT_EQ(RealClipProject::spans(*track), c.command->after);
    for (auto const& piece : track->allMedias())
        EXPECT_EQ(TrackMediaOps::kind(*piece), c.kind->kind) << piece->trackRange().start();
    EXPECT_EQ(RealClipProject::clipAt(track, kStart), clip);
    // The clip keeps its start edge and the last piece has its end edge, on the piece's own volume or
    // opacity.
    if (c.kind->faded.empty())
        return;
    auto const pieces = track->allMedias();
    EXPECT_EQ(RealClipProject::fades(pieces.front()), "left 5/1 FadeInFunc, right 0/1");
    EXPECT_EQ(RealClipProject::fades(pieces.back()), "left 0/1, right 5/1 FadeOutFunc");
}

// A movie with sound lays a picture clip and a sound clip linked to it. Splitting the picture splits
// the sound too, and the two new pieces are linked to each other as the clips they were cut from.
TEST(SplitRealClipsLinked, SplittingAMovieWithSoundSplitsBothClipsAndLinksTheNewPieces) {
    RealClipProject p;
    p.placeMovieWithSound(0, kStart, kLength);
    auto const picture = RealClipProject::clipAt(p.pictures(0), kStart);
    auto const sound = RealClipProject::clipAt(p.sounds(0), kStart);
    ASSERT_TRUE(picture && sound);
    ASSERT_TRUE(picture->isLinkedWith(sound));

    auto const split = SplitCmd::create(p.pictures(0), kAt);
    VtTest::roundTrip(p, split);

    Spans const halves{{30, 40}, {40, 60}};
    EXPECT_EQ(RealClipProject::spans(*p.pictures(0)), halves);
    EXPECT_EQ(RealClipProject::spans(*p.sounds(0)), halves);
    auto const created = split->getCreatedMedias();
    ASSERT_EQ(created->size(), 2u);
    auto const pictureAfter = created->front();
    auto const soundAfter = created->back();
    EXPECT_EQ(RealClipProject::clipAt(p.pictures(0), kAt), pictureAfter);
    EXPECT_EQ(RealClipProject::clipAt(p.sounds(0), kAt), soundAfter);
    EXPECT_EQ(TrackMediaOps::kind(*pictureAfter), MediaKind::StandardVMFile);
    EXPECT_EQ(TrackMediaOps::kind(*soundAfter), MediaKind::AMFile);
    EXPECT_TRUE(pictureAfter->isLinkedWith(soundAfter));
    EXPECT_TRUE(picture->isLinkedWith(sound));
    EXPECT_FALSE(picture->isLinkedWith(pictureAfter));
}

INSTANTIATE_TEST_SUITE_P(KindsAndCommands, SplitRealClips, ::testing::ValuesIn(allCases()),
                         [](::testing::TestParamInfo<Case> const& info) {
                             return info.param.command->name + "_" + info.param.kind->name;
                         });

} // namespace
