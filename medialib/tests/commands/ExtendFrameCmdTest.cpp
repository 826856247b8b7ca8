// Holding a clip's first or last frame as a still, through a real project: where the still and the
// clip land, what the still takes over (transform, crop, opacity, active effects, recorded cursor
// data), the refusals, and the written project document after execute, undo and redo.
#include "medialib/commands/ExtendFrameCmd.h"

#include "CommandTestSupport.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/EdgeModCommandHandler.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "support/MemoryScreenMetaDataLoader.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace VtMediaLib;
using VtTest::CommandFixture;
using VtTest::Runner;
using VtTest::SetUpCommand;

namespace {

using RectList = std::list<Rect<float>>;

// Compared with the exception text character by character, so it has to change together with the
// command.
char const* const kBadLocation =
    "ExtendFrameCmd::parametricLocation must be at the beginning or the end of m_vmedia";

// Describes a track of 3000 ticks at 30 per second. Sound tracks also get the picture rectangle,
// but only they get a sample format.
MediaFileStats::TrackStats trackStats(MediaFileStats::TrackType type, std::list<std::string> sideFiles = {}) {
    MediaFileStats::TrackStats t;
    t.type = type;
    t.range = Range<long long>(0, 3000);
    t.rangeEditRate = MediaFileStats::Rate(30, 1);
    t.rect = Rect<int>(0, 0, 640, 480);
    t.metaData = std::move(sideFiles);
    if (type == MediaFileStats::Audio) {
        t.sampleRate = MediaFileStats::Rate(44100, 1);
        t.bitDepth = 16;
        t.numChannels = 2;
    }
    return t;
}

// These names must match the ones served to the loader in the constructor below. Streams not
// listed here, such as keyboard actions, stay empty on the still.
std::list<std::string> const kSideFiles = {"/rec/cursorlocation.dat", "/rec/cursoraction.dat",
                                           "/rec/frontmost.dat", "/rec/dirtyrect.dat",
                                           "/rec/cursorImageData.dat"};

// A project with a plain movie (video track 0) and a screen recording (screen track 0, sound track 1)
// in its source bin, an empty visual track and a generic track for joined clips. Clips are made by
// the test and placed through the project's handler; the recording's side data is served from memory.
struct ExtendFrameProject : CommandFixture {
    // The base class has built the project and one visual track before this body runs, and the
    // loader member is ready too.
    ExtendFrameProject() : CommandFixture(1, Runner::Project) {
        // The coordinates repeat the tick divided by 100, so an expected value tells which record
        // it came from. Both positions lie after the default screen clip, which ends before tick
        // 1200.
        loader.serve<Point>("/rec/cursorlocation.dat", {{1400, Point(14, 14, 0)}, {1500, Point(15, 15, 0)}});
        // The values differ from each other, so the cursor tests can tell which click a keyframe
        // was taken from.
        loader.serve<int>("/rec/cursoraction.dat",
                          {{300, 5}, {600, 1}, {700, 6}, {900, 2}, {1100, 3}, {1300, 8}, {1400, 4}});
        loader.serve<Rect<float>>("/rec/frontmost.dat", {{0, Rect<float>(0, 0, 800, 600)}});
        // The second entry starts exactly at 1000, the first frame of the default screen clip, so
        // a still of that frame must hold the small rectangle and not the full one.
        loader.serve<RectList>("/rec/dirtyrect.dat",
                               {{0, {Rect<float>(0, 0, 640, 480)}}, {1000, {Rect<float>(10, 20, 30, 40)}}});
        loader.serve<double>("/rec/cursorImageData.dat", {{0, 0.5}});
        // The caret has no side file: an empty name stands for the recording's folder.
        loader.serve<Rect<float>>("/rec", {{0, Rect<float>(1, 2, 3, 4)}});

        auto movieStats = std::make_shared<MediaFileStats>();
        movieStats->setFilename("/media/movie.mov");
        movieStats->setRect(Rect<int>(0, 0, 640, 480));
        movieStats->addTrackStats(trackStats(MediaFileStats::Video));
        movie = Source::create(project, project, movieStats);

        auto screenStats = std::make_shared<MediaFileStats>();
        screenStats->setFilename("/rec/screen.mov");
        screenStats->setRect(Rect<int>(0, 0, 640, 480));
        screenStats->addTrackStats(trackStats(MediaFileStats::Video, kSideFiles));
        // Added after the picture, which makes the sound track number 1; the joined clips fetch it
        // by that number.
        screenStats->addTrackStats(trackStats(MediaFileStats::Audio));
        recording = Source::create(project, project, screenStats);

        edit([&](CommandHandler& h) {
            h.loadSource(movie);
            h.loadSource(recording);
            generic = h.newTrack(h.newMixer("clips"), -1);
        });
    }

    // Runs as a command of the project and so lands in its history. Undoing a SetUpCommand changes
    // nothing, so tests make their edits before the command they want to undo.
    void edit(std::function<void(CommandHandler&)> run) {
        execute(std::make_shared<SetUpCommand>(std::move(run)));
    }

    // A clip of the movie showing media ticks [mediaStart, mediaStart + duration), placed at `start`.
    std::shared_ptr<VMFile> movieClip(long long start, long long duration = 100, long long mediaStart = 500) {
        // With the defaults the clip lies at track ticks 100 to 200 when placed at 100 and shows
        // media ticks 500 to 599, so track tick 150 shows media tick 550.
        std::shared_ptr<VMFile> clip(
            VMFile::create(Range<long long>(mediaStart, duration), project, movie, 0));
        edit([&](CommandHandler& h) { h.addMedia(tracks[0], clip, start); });
        return clip;
    }

    std::shared_ptr<ScreenVMFile> screenClip(long long mediaStart, long long duration) {
        // Returns a clip on no track, which the joined clip needs as its picture; placedScreenClip
        // puts it on the visual track.
        auto clip = ScreenVMFile::create(Range<long long>(mediaStart, duration), project, recording, 0);
        // Connects the clip with the recorded side data. It runs after the constructor has served
        // the data, and a test that wants other data has to serve it before making the clip.
        clip->setupScreenMetaData(project);
        return clip;
    }

    std::shared_ptr<ScreenVMFile> placedScreenClip(long long start, long long duration = 200,
                                                   long long mediaStart = 1000) {
        auto clip = screenClip(mediaStart, duration);
        edit([&](CommandHandler& h) { h.addMedia(tracks[0], clip, start); });
        return clip;
    }

    std::shared_ptr<GenericEffect> addEffect(std::shared_ptr<Media> const& clip, std::string const& name) {
        // Returned to the caller, which can then set keyframes and the active range directly on
        // the object the clip holds.
        auto effect = std::make_shared<GenericEffect>(name, std::weak_ptr<ThreadSafe const>(project));
        edit([&](CommandHandler& h) {
            h.addEffect(std::dynamic_pointer_cast<Effectable const>(clip), effect);
        });
        return effect;
    }

    // The round trip of the whole project document; the still stays the same object throughout.
    void roundTrip(std::shared_ptr<ExtendFrameCmd> const& command) {
        // Filled by the first callback once the command has run. The second checks that an undo
        // takes the still off its track, the third that a redo brings back the same object.
        std::shared_ptr<AbstractIMFile> image;
        VtTest::roundTrip(*this, command, VtTest::Change::Required,
                          {[&] { image = command->createdImageMedia(); },
                           [&](int) {
                               ASSERT_NE(image, nullptr);
                               EXPECT_EQ(image->parentTrack().lock(), nullptr);
                           },
                           [&](int) { EXPECT_EQ(command->createdImageMedia(), image); }});
        // Also catches a first callback that never ran.
        EXPECT_NE(image, nullptr);
    }

    // A joined clip must be gone before the project is: its destructor still reads the project's
    // lock. Undoing the command and taking the clip off its track leaves the test its only owner.
    void release(std::shared_ptr<Media> const& joined) {
        // Expects the ExtendFrameCmd to be the last command in the history, since exactly one undo
        // is made.
        undo();
        edit([&](CommandHandler& h) { h.removeMedia(generic, joined); });
    }

    VtTest::MemoryScreenMetaDataLoader loader;
    // Declared after the loader and therefore destroyed before it, so the installed pointer never
    // outlives its target. Swapping the two members would break that.
    VtTest::ScopedLazyLoader installed{&loader};
    std::shared_ptr<Source> movie;
    std::shared_ptr<Source> recording;
    std::shared_ptr<Track> generic;
};

std::string rangeText(Range<long long> const& r) {
    // The end is exclusive: a clip of 100 ticks at 100 reads "100..200".
    return std::to_string(r.start()) + ".." + std::to_string(r.end());
}

// Keyframes of a parameter as "time:value " in time order.
template <class T> std::string keyFramesOf(Parameter<T> const& parameter) {
    std::ostringstream out;
    // The count ends the loop, so the time asked for after the last keyframe is never used. A
    // parameter without keyframes gives an empty text.
    int const count = parameter.numKeyFrames();
    RationalTime t = parameter.firstKeyFrameTime();
    for (int i = 0; i < count; ++i) {
        out << t << ':' << parameter.keyframeAtTime(t)->value() << ' ';
        t = parameter.nextKeyFrameTime(t);
    }
    return out.str();
}

// Turns the outcome into text, so a call that throws nothing fails the comparison with a readable
// message.
std::string message(std::function<void()> const& call) {
    try {
        call();
    } catch (std::exception const& e) {
        return e.what();
    }
    return "no exception";
}

// --- placement ---

struct PlacementCase {
    std::string name;
    long long location;
    long long duration;
    std::string clipAfter;
    std::string image;
    // The media tick the still has to show. The end location 200 is exclusive, so the last frame
    // is 500 + 99 = 599 and not 600.
    long long shownMediaTick;
    // The number of steps the command records for its undo: one for placing the still and one more
    // if the clip has to move.
    std::size_t steps;
};

// Found by GoogleTest through overload lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(PlacementCase const& c, std::ostream* out) {
    *out << c.name;
}

// The location picks the held frame, the sign of the duration the side. At 100 with -30 the still
// fills 70..100 and the clip stays. At 100 with 30 it fills 100..130 and the clip moves on to
// 130..230. At 200 with -30 it fills 170..200 and the clip moves back to 70..170.
std::vector<PlacementCase> const kPlacements = {
    {"StartNegativeGoesBeforeTheClip", 100, -30, "100..200", "70..100", 500, 1},
    {"EndPositiveGoesAfterTheClip", 200, 30, "100..200", "200..230", 599, 1},
    {"StartPositiveTakesTheClipsPlace", 100, 30, "130..230", "100..130", 500, 2},
    {"EndNegativeTakesTheClipsPlace", 200, -30, "70..170", "170..200", 599, 2},
};

class ExtendFramePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ExtendFramePlacement, PlacesTheStillAndMovesTheClipAsTheSideAsks) {
    PlacementCase const& c = GetParam();
    ExtendFrameProject p;
    auto const clip = p.movieClip(100);
    // The neighbours at 0..40 and 260..300 leave room, since the cases reach from 70 to 230 at
    // most. They show that the command works between other clips without a collision.
    p.movieClip(0, 40);
    p.movieClip(260, 40);
    auto const command = ExtendFrameCmd::create(clip, c.location, c.duration);
    p.roundTrip(command);

    // Read after the round trip, so the steps must not pile up over repeated undo and redo.
    EXPECT_EQ(command->numUndoCommands(), c.steps);
    EXPECT_EQ(rangeText(clip->trackRange()), c.clipAfter);
    auto const image = command->createdImageMedia();
    ASSERT_NE(std::dynamic_pointer_cast<IMFile>(image), nullptr);
    EXPECT_EQ(image->parentTrack().lock(), p.tracks[0]);
    EXPECT_EQ(rangeText(image->trackRange()), c.image);
    // Compared as a double because the media range of a still is not in whole ticks like that of a
    // movie clip.
    EXPECT_EQ(image->mediaRange().start(), double(c.shownMediaTick));
    EXPECT_EQ(image->source(), p.movie);
    EXPECT_EQ(image->trackNumber(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ExtendFrameCmd, ExtendFramePlacement, ::testing::ValuesIn(kPlacements),
                         [](auto const& info) { return info.param.name; });

TEST(ExtendFrameCmd, ALocationInsideTheClipIsRefusedWithTheProjectUnchanged) {
    ExtendFrameProject p;
    auto const clip = p.movieClip(100);
    // The effect makes the command meet the wrong location while it deals with effects, before it
    // places anything.
    p.addEffect(clip, EffectDef::glowEffectName);
    // One tick inside would not be enough: 99 and 201 lie just outside the two ends and show that
    // the location must match 100 or 200 exactly.
    for (long long const location : {150LL, 99LL, 201LL}) {
        std::string const before = p.written();
        auto const command = ExtendFrameCmd::create(clip, location, 30);
        EXPECT_EQ(message([&] { p.execute(command); }), kBadLocation) << location;
        EXPECT_EQ(p.written(), before);
        // No steps remain after the refusal, so there is nothing an undo could wrongly take back.
        EXPECT_EQ(command->numUndoCommands(), 0u);
        // The still was made before the location was looked at; it stays readable.
        EXPECT_NE(command->createdImageMedia(), nullptr);
    }
    // Without effects the placement refuses it.
    auto const bare = p.movieClip(400);
    std::string const before = p.written();
    EXPECT_EQ(message([&] { p.execute(ExtendFrameCmd::create(bare, 450, -30)); }), kBadLocation);
    EXPECT_EQ(p.written(), before);
}

TEST(ExtendFrameCmd, ACollisionUndoesTheEffectCopiesAndLeavesTheProjectAsItWas) {
    ExtendFrameProject p;
    auto const clip = p.movieClip(100);
    p.addEffect(clip, EffectDef::glowEffectName);
    // Lies at 210..260, while the still would need 200..230: the two overlap from 210 to 230.
    p.movieClip(210, 50);
    std::string const before = p.written();
    auto const command = ExtendFrameCmd::create(clip, 200, 30);
    // The effects are copied to the still before it is placed, so the command already has steps to
    // take back when the collision is thrown.
    EXPECT_THROW(p.execute(command), CollisionException);
    EXPECT_EQ(p.written(), before);
    EXPECT_EQ(command->numUndoCommands(), 0u);
    auto const image = command->createdImageMedia();
    ASSERT_NE(image, nullptr);
    // The still itself survives the failure but must be bare, or a later execution could add the
    // copies to it again.
    EXPECT_EQ(image->numEffects(), 0);
    EXPECT_EQ(image->parentTrack().lock(), nullptr);
}

TEST(ExtendFrameCmd, AClipNotCutFromASourceFileIsRefusedBeforeAnyChange) {
    ExtendFrameProject p;
    // This clip reports the media kind of a plain movie file but comes from no source, so the kind
    // alone cannot decide the refusal.
    auto const stand = p.place(0, 100, 100);
    std::string const before = p.written();
    auto const command = ExtendFrameCmd::create(std::dynamic_pointer_cast<VisualMedia const>(stand), 200, 30);
    EXPECT_EQ(message([&] { p.execute(command); }),
              "ExtendFrameCmd: only a clip of a source file can hold a frame");
    EXPECT_EQ(p.written(), before);
    // Null here, unlike after a wrong location: this check comes before the still is made.
    EXPECT_EQ(command->createdImageMedia(), nullptr);
}

// A still of no length would start where the clip or its neighbour starts and push it off the track.
TEST(ExtendFrameCmd, AZeroDurationIsRefusedBeforeAnyChange) {
    ExtendFrameProject p;
    auto const clip = p.movieClip(100);
    // Touches the clip's end, so tick 200 is the end of one clip and the start of the next, the
    // place where a still without length would do harm.
    p.movieClip(200, 50);
    std::string const before = p.written();
    // Tries both ends, because 0 has no sign that could choose a side.
    for (long long const location : {100LL, 200LL}) {
        auto const command = ExtendFrameCmd::create(clip, location, 0);
        EXPECT_EQ(message([&] { p.execute(command); }),
                  "ExtendFrameCmd: a still needs a duration other than 0");
        EXPECT_EQ(p.written(), before);
        EXPECT_EQ(command->createdImageMedia(), nullptr);
    }
}

TEST(ExtendFrameCmd, AClipOnNoTrackIsRefusedBeforeAnyChange) {
    ExtendFrameProject p;
    // A valid clip of the movie that was never added to a track, so there is no place from which
    // the location could be measured.
    std::shared_ptr<VMFile> const loose(VMFile::create(Range<long long>(500, 100), p.project, p.movie, 0));
    std::string const before = p.written();
    auto const command = ExtendFrameCmd::create(loose, 100, 30);
    EXPECT_EQ(message([&] { p.execute(command); }), "ExtendFrameCmd: the clip lies on no track");
    EXPECT_EQ(p.written(), before);
    EXPECT_EQ(command->createdImageMedia(), nullptr);
}

// --- what the still takes over ---

struct HeldFrameCase {
    std::string name;
    long long location;
    long long duration;
    // The last frame is media tick 599, 99 hundredths of the way: 10 + 100 * 0.99 = 109, and for
    // the opacity 0.25 + 0.5 * 0.99 = 0.745.
    double translationX; // keyed 10 at media tick 500, 110 at 600
    double opacity;      // keyed 0.25 at 500, 0.75 at 600
};

void PrintTo(HeldFrameCase const& c, std::ostream* out) {
    *out << c.name;
}

std::vector<HeldFrameCase> const kHeldFrames = {
    {"FirstFrame", 100, -30, 10.0, 0.25},
    {"LastFrame", 200, 30, 109.0, 0.745},
};

class ExtendFrameHeldValues : public ::testing::TestWithParam<HeldFrameCase> {};

TEST_P(ExtendFrameHeldValues, TransformCropAndOpacityAreFrozenAtTheHeldFrame) {
    HeldFrameCase const& c = GetParam();
    ExtendFrameProject p;
    auto const clip = p.movieClip(100);
    RationalTime const zero(0);
    // Keyframe times are media ticks, not track ticks: the clip starts at 100 on the track, but
    // its first frame is keyed at 500.
    auto const x = clip->nonConstTranslation()->at(0);
    x->addKeyFrame(RationalTime(500), 10.0, zero);
    // Lies one tick past the last shown frame, so the value 110 itself is never reached.
    x->addKeyFrame(RationalTime(600), 110.0, zero);
    // This and the two crop values use a different component each, with one keyframe and so the
    // same value at both held frames. A value copied to the wrong component would show.
    clip->nonConstScale()->at(1)->addKeyFrame(RationalTime(500), 2.0, zero);
    clip->sourceCropParam()->at(2)->addKeyFrame(RationalTime(500), 7.0, zero);
    clip->geometryCropParam()->at(3)->addKeyFrame(RationalTime(500), 9.0, zero);
    clip->opacity()->addKeyFrame(RationalTime(500), 0.25, zero);
    clip->opacity()->addKeyFrame(RationalTime(600), 0.75, zero);

    auto const command = ExtendFrameCmd::create(clip, c.location, c.duration);
    p.roundTrip(command);
    auto const image = command->createdImageMedia();
    AbstractIMFile const& still = *image;
    // Each parameter holds a single keyframe, at 0, with the clip's value at the held frame.
    EXPECT_EQ(keyFramesOf<double>(*still.translation()->at(0)),
              "0/1:" + std::to_string(int(c.translationX)) + ' ');
    // The text above goes through int to match how the stream writes whole numbers; this line
    // compares the value itself.
    EXPECT_DOUBLE_EQ(still.translation()->at(0)->valueAtTime(zero), c.translationX);
    EXPECT_DOUBLE_EQ(still.scale()->at(1)->valueAtTime(zero), 2.0);
    EXPECT_DOUBLE_EQ(still.sourceCropParam()->at(2)->valueAtTime(zero), 7.0);
    EXPECT_DOUBLE_EQ(still.geometryCropParam()->at(3)->valueAtTime(zero), 9.0);
    ASSERT_EQ(still.opacity()->numKeyFrames(), 1);
    // The interpolated 0.745 has no exact binary form, so a small tolerance is needed.
    EXPECT_NEAR(still.opacity()->valueAtTime(zero), c.opacity, 1e-9);
    // Components the clip never keyed keep the clip's own value.
    EXPECT_DOUBLE_EQ(still.rotation()->at(2)->valueAtTime(zero), clip->rotation()->at(2)->valueAtTime(zero));
    // An unkeyed component still gets a keyframe of its own on the still.
    EXPECT_EQ(still.rotation()->at(2)->numKeyFrames(), 1);
}

INSTANTIATE_TEST_SUITE_P(ExtendFrameCmd, ExtendFrameHeldValues, ::testing::ValuesIn(kHeldFrames),
                         [](auto const& info) { return info.param.name; });

TEST(ExtendFrameCmd, OnlyVisualEffectsActiveAtTheHeldFrameAreCopiedFrozenAndWithoutEdges) {
    ExtendFrameProject p;
    auto const clip = p.movieClip(100);
    RationalTime const zero(0);

    // Active over the clip's span, with a rising radius and a fade-in on its intensity at the start.
    auto const glow = p.addEffect(clip, EffectDef::glowEffectName);
    auto const radius = std::dynamic_pointer_cast<Parameter<double>>(
        glow->parameterWithName(EffectDef::glow_radiusParameterName));
    auto const intensity = std::dynamic_pointer_cast<Parameter<double>>(
        glow->parameterWithName(EffectDef::glow_intensityParameterName));
    ASSERT_TRUE(radius && intensity);
    radius->addKeyFrame(RationalTime(500), 10.0, zero);
    radius->addKeyFrame(RationalTime(600), 110.0, zero);
    // Any parameter of the clip could do the conversion; it turns ticks counted from the clip's
    // start into the time its parameters are keyed in.
    auto const first = clip->parameterVector()->front();
    glow->setParameterRange(clip->toParameterTimeRange(first, Range<SafeRational>(0, 100)));
    p.edit([&](CommandHandler& h) {
        auto* const edges = h.edgeModCommandHandler();
        // The fade lasts 50 ticks from the start of the effect, so at the held first frame it
        // brings the intensity down to 0.
        edges->addLeftEdgeModification("Video", glow, EdgeModification(intensity, FadeInFunc()));
        edges->setLeftEdgeModificationLength("Video", glow, SafeRational(50));
    });
    // Active only over the clip's second half: not at its first frame.
    auto const sepia = p.addEffect(clip, EffectDef::sepiaEffectName);
    // Starts at 50 ticks into the clip while the held frame is at 0, so this effect must not be
    // copied.
    sepia->setParameterRange(clip->toParameterTimeRange(first, Range<SafeRational>(50, 50)));
    // Active everywhere as well: kept in the clip's order after the glow.
    p.addEffect(clip, EffectDef::colorAdjustmentEffectName);

    // Counted beforehand so that a command that froze the original instead of a copy would be
    // noticed.
    int const radiusKeyFrames = radius->numKeyFrames();
    auto const command = ExtendFrameCmd::create(clip, 100, -30);
    p.roundTrip(command);
    // Two effect copies and the placing of the still; the clip does not move when the still goes
    // in front of it.
    EXPECT_EQ(command->numUndoCommands(), 3u);
    auto const image = command->createdImageMedia();
    ASSERT_EQ(image->numEffects(), 2);
    // The sepia between the two was left out, so the colour adjustment moves up from index 2 to 1.
    EXPECT_EQ(image->effectAtIndex(1)->name(), EffectDef::colorAdjustmentEffectName);

    auto const copy = std::dynamic_pointer_cast<GenericEffect const>(image->effectAtIndex(0));
    ASSERT_NE(copy, nullptr);
    // A separate object is needed: sharing the glow would let the freezing below destroy the
    // clip's own keyframes.
    EXPECT_NE(copy, glow);
    EXPECT_EQ(copy->name(), EffectDef::glowEffectName);
    // The copy has the default range and not the clip's span, which is counted in media ticks and
    // would not fit the still's own time starting at 0.
    EXPECT_EQ(copy->parameterRange(), s_defaultEffectRange);
    // The fade is already part of the frozen value, so an edge kept on the copy would apply it a
    // second time.
    EXPECT_TRUE(copy->leftEdgeModifications("Video").empty());
    EXPECT_EQ(copy->rightEdgeModificationLength("Video"), SafeRational(0));
    EXPECT_EQ(copy->leftEdgeModificationLength("Video"), SafeRational(0));

    auto const copiedRadius = std::dynamic_pointer_cast<Parameter<double> const>(
        copy->parameterWithName(EffectDef::glow_radiusParameterName));
    EXPECT_EQ(keyFramesOf<double>(*copiedRadius), "0/1:10 ");
    // The intensity is frozen as the viewer saw it: faded in from nothing at the clip's start.
    auto const copiedIntensity = std::dynamic_pointer_cast<Parameter<double> const>(
        copy->parameterWithName(EffectDef::glow_intensityParameterName));
    ASSERT_EQ(copiedIntensity->numKeyFrames(), 1);
    // The faded value at the start is 0, whereas the next line shows that the plain parameter is
    // not. The 0 on the copy can therefore come only from the fade.
    EXPECT_DOUBLE_EQ(glow->transformedDoubleParameterValueAtTime(intensity, SafeRational(0)), 0.0);
    EXPECT_NE(intensity->valueAtTime(RationalTime(500)), 0.0);
    EXPECT_DOUBLE_EQ(copiedIntensity->valueAtTime(zero), 0.0);
    // The clip's own effects are untouched.
    EXPECT_EQ(radius->numKeyFrames(), radiusKeyFrames);
    EXPECT_EQ(glow->leftEdgeModificationLength("Video"), SafeRational(50));

    // The command keeps the still for a redo, so the undo must strip the copied effects, or the
    // redo would add them twice.
    p.undo();
    EXPECT_EQ(image->numEffects(), 0);
}

TEST(ExtendFrameCmd, AudioEffectsAreNotCopied) {
    ExtendFrameProject p;
    auto const clip = p.movieClip(100);
    // A pitch effect means nothing for a picture without sound.
    p.addEffect(clip, EffectDef::pitchEffectName);
    auto const command = ExtendFrameCmd::create(clip, 100, -30);
    p.roundTrip(command);
    EXPECT_EQ(command->createdImageMedia()->numEffects(), 0);
    // Just the placing of the still: a skipped effect leaves no step behind.
    EXPECT_EQ(command->numUndoCommands(), 1u);
}

// --- screen recordings ---

std::string pointText(Point const& point) {
    // Uses the same stream output as keyFramesOf, so the expected texts follow the way a Point is
    // written.
    std::ostringstream out;
    out << point;
    return out.str();
}

struct CursorCase {
    std::string name;
    long long location;
    // Times are recorded ticks minus the held tick: the click at 700 becomes -300 for a still held
    // at 1000. At 0 stands the click in force at that moment, so the value 2 recorded at 900
    // appears at -100 and again at 0.
    std::string cursorAction;
    // For the held tick 1199 the position recorded at 1400 lands at 201, inside the window. For
    // 1000 it would land at 400, beyond the window's end at 300.
    std::string cursorLocation;
};

void PrintTo(CursorCase const& c, std::ostream* out) {
    *out << c.name;
}

// The clip shows recording ticks 1000..1199; clicks were recorded at 300, 600, 700, 900, 1100, 1300
// and 1400, cursor positions at 1400 and 1500 only.
std::vector<CursorCase> const kCursorCases = {
    // Held 1000: the window is 700..1300, both ends included; 600 is the last click before it, 1400
    // lies past it. No position lies in the window: the still holds the position at the held frame.
    {"FirstFrame", 100, "-400/1:1 -300/1:6 -100/1:2 0/1:2 100/1:3 300/1:8 ",
     "0/1:" + pointText(Point(14, 14, 0)) + ' '},
    // Held 1199: the window is 899..1499; 700 is the last click before it.
    {"LastFrame", 300, "-499/1:6 -299/1:2 -99/1:3 0/1:3 101/1:8 201/1:4 ",
     "201/1:" + pointText(Point(14, 14, 0)) + ' '},
};

class ExtendFrameCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(ExtendFrameCursor, TheStillCarriesTheClicksAndMovesAroundTheHeldFrame) {
    CursorCase const& c = GetParam();
    ExtendFrameProject p;
    // Lies at 100..300 on the track, so location 300 is its end and holds media tick 1000 + 199 =
    // 1199.
    auto const clip = p.placedScreenClip(100);
    auto const command = ExtendFrameCmd::create(clip, c.location, 30);
    p.roundTrip(command);

    // A clip of a recording must give the still type that can carry cursor data; the cast gives
    // null for a plain one.
    auto const still = std::dynamic_pointer_cast<ScreenIMFile>(command->createdImageMedia());
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->source(), p.recording);
    EXPECT_EQ(keyFramesOf<int>(*still->cursorAction()), c.cursorAction);
    EXPECT_EQ(keyFramesOf<Point>(*still->cursorLocation()), c.cursorLocation);
}

INSTANTIATE_TEST_SUITE_P(ExtendFrameCmd, ExtendFrameCursor, ::testing::ValuesIn(kCursorCases),
                         [](auto const& info) { return info.param.name; });

TEST(ExtendFrameCmd, TheStillHoldsTheRecordedDataOfTheHeldFrame) {
    ExtendFrameProject p;
    auto const clip = p.placedScreenClip(100);
    // Holds media tick 1000. Side data recorded earlier counts as long as nothing newer replaced
    // it, and its single keyframe moves to time 0 on the still.
    auto const command = ExtendFrameCmd::create(clip, 100, -30);
    p.roundTrip(command);
    auto const still = std::dynamic_pointer_cast<ScreenIMFile const>(command->createdImageMedia());
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(rangeText(still->trackRange()), "70..100");

    // The expected texts are built with the stream operator of Rect, so they do not depend on how
    // a rectangle is written.
    std::ostringstream expected;
    expected << "0/1:" << Rect<float>(1, 2, 3, 4) << ' ';
    EXPECT_EQ(keyFramesOf<Rect<float>>(*still->caretLocation()), expected.str());
    // Empties the stream before the next expected text; otherwise the texts would run together.
    expected.str("");
    expected << "0/1:" << Rect<float>(0, 0, 800, 600) << ' ';
    EXPECT_EQ(keyFramesOf<Rect<float>>(*still->topmostWindowCoordinates()), expected.str());
    expected.str("");
    expected << "0/1:" << Rect<float>(0, 0, 640, 480) << ' ';
    EXPECT_EQ(keyFramesOf<Rect<float>>(*still->recordingRegion()), expected.str());
    ASSERT_EQ(still->dirtyRects()->numKeyFrames(), 1);
    // The entry recorded exactly at 1000 is in force, not the full rectangle from tick 0.
    EXPECT_EQ(still->dirtyRects()->valueAtTime(RationalTime(0)), RectList{Rect<float>(10, 20, 30, 40)});
    // The 0.5 comes from the recorded data, while the opacity and scale below are separate
    // parameters that stand at 1.
    EXPECT_EQ(keyFramesOf<double>(*still->recordedCursorOpacity()), "0/1:0.5 ");
    EXPECT_EQ(keyFramesOf<double>(*still->cursorOpacity()), "0/1:1 ");
    EXPECT_EQ(keyFramesOf<double>(*still->cursorScale()), "0/1:1 ");
    // Streams the recording has no data for stay empty on the still.
    EXPECT_EQ(still->cursorImagePath()->numKeyFrames(), 0);
    EXPECT_EQ(still->keyboardAction()->numKeyFrames(), 0);
}

TEST(ExtendFrameCmd, AClickRecordedExactlyAtTheHeldFrameIsHeldOnce) {
    ExtendFrameProject p;
    // Replaces the clicks served by the fixture and has to come before the clip is made. None of
    // the new clicks lies before the window from 700 to 1300, so no earlier one is added.
    p.loader.serve<int>("/rec/cursoraction.dat", {{900, 2}, {1000, 7}, {1100, 3}});
    auto const clip = p.placedScreenClip(100);
    auto const command = ExtendFrameCmd::create(clip, 100, 30);
    p.roundTrip(command);
    auto const still = std::dynamic_pointer_cast<ScreenIMFile>(command->createdImageMedia());
    ASSERT_NE(still, nullptr);
    // The click at 1000 already lands on 0; a second keyframe for the held value would clash with
    // it.
    EXPECT_EQ(keyFramesOf<int>(*still->cursorAction()), "-100/1:2 0/1:7 100/1:3 ");
    // The still takes the clip's place at 100, so the clip of 200 ticks moves on by 30.
    EXPECT_EQ(rangeText(clip->trackRange()), "130..330");
}

TEST(ExtendFrameCmd, AJoinedClipWithARecordedPictureGivesAScreenStill) {
    ExtendFrameProject p;
    // A copy, so that the joined clip gets its own sound and the one in the source bin stays
    // untouched.
    auto const sound = std::dynamic_pointer_cast<AudioMedia>(
        TrackMediaOps::sharedCopy(*p.recording->mediaForTrackNumber(1)));
    // Covers all 3000 ticks, the same length as the sound it is joined with.
    auto const picture = p.screenClip(0, 3000);
    auto const joined =
        std::make_shared<UnifiedMedia>(sound, picture, p.project->timeline()->projectMutex(), true);
    p.edit([&](CommandHandler& h) { h.addMedia(p.generic, joined, 100); });
    // An assertion, because the location 3100 used below is only an end of the clip if this range
    // is right.
    ASSERT_EQ(rangeText(joined->trackRange()), "100..3100");

    auto const command = ExtendFrameCmd::create(joined, 3100, 30);
    p.roundTrip(command);
    auto const still = std::dynamic_pointer_cast<ScreenIMFile>(command->createdImageMedia());
    ASSERT_NE(still, nullptr);
    // The still goes to the track of the joined clip, not to one of the picture inside it.
    EXPECT_EQ(still->parentTrack().lock(), p.generic);
    EXPECT_EQ(rangeText(still->trackRange()), "3100..3130");
    // The end 3100 is exclusive, so the held frame is 3100 - 100 - 1 = 2999. The last recorded
    // click, at 1400, therefore ends up at -1599 on the still.
    EXPECT_EQ(still->mediaRange().start(), 2999.0);
    // Held 2999: only the last click before the window comes along.
    EXPECT_EQ(keyFramesOf<int>(*still->cursorAction()), "-1599/1:4 0/1:4 ");
    // Needs the command still executed, as the round trip leaves it, because release starts with
    // an undo.
    p.release(joined);
}

TEST(ExtendFrameCmd, AJoinedClipWithAPlainMovieGivesAPlainStill) {
    ExtendFrameProject p;
    // The sound comes from the recording but the picture does not, which shows that the picture
    // alone decides the type and the source of the still.
    auto const sound = std::dynamic_pointer_cast<AudioMedia>(
        TrackMediaOps::sharedCopy(*p.recording->mediaForTrackNumber(1)));
    std::shared_ptr<VisualMedia> const picture(
        VMFile::create(Range<long long>(0, 3000), p.project, p.movie, 0));
    auto const joined =
        std::make_shared<UnifiedMedia>(sound, picture, p.project->timeline()->projectMutex(), true);
    p.edit([&](CommandHandler& h) { h.addMedia(p.generic, joined, 100); });
    auto const command = ExtendFrameCmd::create(joined, 100, -30);
    p.roundTrip(command);
    auto const still = command->createdImageMedia();
    EXPECT_NE(std::dynamic_pointer_cast<IMFile>(still), nullptr);
    EXPECT_EQ(still->source(), p.movie);
    EXPECT_EQ(rangeText(still->trackRange()), "70..100");
    // The picture starts at media tick 0, so the first frame is 0 wherever the clip lies on the
    // track.
    EXPECT_EQ(still->mediaRange().start(), 0.0);
    p.release(joined);
}

// --- the command itself ---

TEST(ExtendFrameCmd, DebugFormIsABareExtendFrameElementAndCopiesKeepTheArguments) {
    ExtendFrameProject p;
    auto const clip = p.movieClip(100);
    auto const command = ExtendFrameCmd::create(clip, 200, 30);
    std::ostringstream out;
    XMLOptions options(out);
    command->toXML(options, 0, std::string());
    // Searching backwards from position 0 finds the text only at the very start, so this checks
    // the beginning without fixing the object number.
    EXPECT_EQ(out.str().rfind("<ExtendFrame id=\"", 0), 0u) << out.str();
    // Neither the clip nor the still may be written into the element.
    EXPECT_EQ(out.str().find("media"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().substr(out.str().size() - 3), "/>\n") << out.str();
    EXPECT_EQ(command->description(), "");

    ASSERT_TRUE(p.execute(command));
    std::shared_ptr<ExtendFrameCmd> const copy(command->clone());
    // The copy is made after the command ran, yet it takes over neither the still nor the steps,
    // so undoing through it cannot touch the first edit.
    EXPECT_EQ(copy->createdImageMedia(), nullptr);
    EXPECT_EQ(copy->numUndoCommands(), 0u);
    // Clears 200..230, where the copy is about to place its own still; without the undo the two
    // would collide.
    p.undo();
    // The copy holds the same clip, location and duration: it does the same edit.
    ASSERT_TRUE(p.execute(copy));
    ASSERT_NE(copy->createdImageMedia(), nullptr);
    // Each command makes its own still, so the two never share one that could lie on a single
    // track only.
    EXPECT_NE(copy->createdImageMedia(), command->createdImageMedia());
    EXPECT_EQ(rangeText(copy->createdImageMedia()->trackRange()), "200..230");
}

} // namespace
