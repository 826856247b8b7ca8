// The clip-kind dispatchers on the real clip kinds of a project: clips of files the fixture writes
// with FFmpeg, a screen recording with side files, callouts, captions, text boxes, groups, joined
// clips and transitions.
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/dispatchers/AutoframeCandidateFinder.h"
#include "editor/core/dispatchers/MediaAcceptsFilterDispatcher.h"
#include "editor/core/dispatchers/MediaNameDispatcher.h"
#include "editor/core/dispatchers/MediaParameterTimeFinder.h"
#include "editor/core/dispatchers/MediaSizer.h"
#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "support/CalloutDrawings.h"
#include "support/RealClipKinds.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using namespace VtMediaLib;
using VtTest::ClipKind;

namespace {

// Gives every test its own project with helpers for clips and effects. A test hands a dispatcher
// to a clip through receiveDispatcher, which calls back the dispatchMedia overload for that kind
// of clip, and then reads the answer from the dispatcher itself.
class MediaDispatchersTest : public ::testing::Test {
protected:
    // Each new clip lies after the last one on the first track of its kind.
    std::shared_ptr<Media> clip(ClipKind kind) {
        // The step of 100 exceeds the length of 60, so clips sharing a track cannot overlap: the
        // first starts at 100, the second at 200, with 40 free ticks between them.
        m_next += 100;
        return kinds.place(kind, 0, m_next, 60);
    }

    std::shared_ptr<Effect const> effect(std::string const& name) {
        // The project goes in as a weak pointer, which does not keep it alive; the fixture's kinds
        // member does that for the whole test.
        return std::make_shared<GenericEffect>(name, std::weak_ptr<ThreadSafe const>(kinds.project));
    }

    VtTest::RealKindsProject kinds;

private:
    long long m_next = 0;
};

// The expected answer for one kind. The video flag is separate from visual because an image or a
// callout is a picture without being a movie, and a caption is expected to yield no part at all.
struct PartsCase {
    ClipKind kind;
    bool audio;
    bool visual;
    bool video;
};

TEST_F(MediaDispatchersTest, AudioOrVideoNamesThePartsOfEveryKind) {
    PartsCase const cases[] = {
        {ClipKind::Audio, true, false, false},           {ClipKind::Video, false, true, true},
        {ClipKind::Image, false, true, false},           {ClipKind::ScreenRecording, false, true, true},
        {ClipKind::Callout, false, true, false},         {ClipKind::Caption, false, false, false},
        {ClipKind::TextBox, false, true, false},         {ClipKind::Unified, true, true, true},
        {ClipKind::ImageTransition, false, true, false}, {ClipKind::AudioTransition, true, false, false},
    };
    for (PartsCase const& c : cases) {
        SCOPED_TRACE(VtTest::kindName(c.kind));
        auto const media = clip(c.kind);
        // A new dispatcher for each row, since the movie flag survives from one clip to the next
        // and would spoil the rows after a video.
        AudioOrVideoMediaDispatcher parts;
        media->receiveDispatcher(&parts);
        EXPECT_EQ(c.audio, parts.audioMedia != nullptr);
        EXPECT_EQ(c.visual, parts.visualMedia != nullptr);
        EXPECT_EQ(c.video, parts.isVideo);
        if (c.kind == ClipKind::Unified) {
            // The joined clip itself, seen both ways, not its inner clips.
            EXPECT_EQ(dynamic_cast<Media const*>(parts.audioMedia.get()), media.get());
            // Casting to Media lets the part be compared with the clip by identity, whichever type
            // the dispatcher holds it by.
            EXPECT_EQ(dynamic_cast<Media const*>(parts.visualMedia.get()), media.get());
        }
    }
}

TEST_F(MediaDispatchersTest, AudioOrVideoRefusesAGroupAndKeepsItsMovieFlag) {
    // One dispatcher visits a video, an image and a group in turn, to show what a later visit
    // replaces and what it leaves.
    AudioOrVideoMediaDispatcher parts;
    clip(ClipKind::Video)->receiveDispatcher(&parts);
    auto const image = kinds.place(ClipKind::Image, 1, 0, 30);
    image->receiveDispatcher(&parts);
    // The image has replaced the video as visualMedia, yet the flag still stands. So isVideo tells
    // that a movie was met, not that the current visualMedia is one.
    EXPECT_TRUE(parts.isVideo);
    EXPECT_EQ(dynamic_cast<Media const*>(parts.visualMedia.get()), image.get());

    auto const group = clip(ClipKind::Group);
    try {
        group->receiveDispatcher(&parts);
        // FAIL returns from the test, so the checks below run only when the group was refused with
        // an exception.
        FAIL() << "a group has no parts";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(
            "AudioOrVideoMediaDispatcher::dispatchMedia( boost::shared_ptr<const VtMediaLib::Group> group ) "
            "not implemented",
            e.what());
    }
    // The refusal must leave the earlier result in place, not clear it.
    EXPECT_EQ(dynamic_cast<Media const*>(parts.visualMedia.get()), image.get());
}

TEST_F(MediaDispatchersTest, NameIsTheClipsIdentOrTheFirstTextOfATextBox) {
    // The text gets a second key frame, so it changes to "Later" at tick 20. The label must still
    // be the text the box starts with, "Note".
    auto const box = std::dynamic_pointer_cast<TextBox>(clip(ClipKind::TextBox));
    kinds.edit(
        [&](CommandHandler&) { box->text()->addKeyFrame(RationalTime(20), "Later", RationalTime(0)); });
    MediaNameDispatcher boxName;
    box->receiveDispatcher(&boxName);
    EXPECT_EQ("Note", boxName.label());

    MediaNameDispatcher calloutName;
    clip(ClipKind::Callout)->receiveDispatcher(&calloutName);
    EXPECT_EQ("", calloutName.label());
}

TEST_F(MediaDispatchersTest, NameOfAFileClipIsItsIdentAttribute) {
    for (auto const& media : {clip(ClipKind::Audio), clip(ClipKind::Unified), clip(ClipKind::Video)}) {
        // The expected name is read from the clip, so the test does not depend on how the fixture
        // names its files. The cast has to succeed for all three kinds, the joined clip included,
        // as its result is used unchecked.
        auto const ident = std::dynamic_pointer_cast<SubTimeline const>(media)->identAttribute()->value();
        MediaNameDispatcher name;
        media->receiveDispatcher(&name);
        EXPECT_EQ(ident, name.label());
    }
}

TEST_F(MediaDispatchersTest, SizerSizesPicturesAndLeavesSoundUnsized) {
    MediaSizer sound;
    clip(ClipKind::Audio)->receiveDispatcher(&sound);
    // Sound is visited without an exception; a false hasSize is what tells an unsized clip from a
    // sized one.
    EXPECT_FALSE(sound.hasSize);
    EXPECT_FALSE(sound.hasScale);
    EXPECT_EQ(0.0, sound.width);
    EXPECT_EQ(0.0, sound.height);

    for (ClipKind kind : {ClipKind::Video, ClipKind::Unified, ClipKind::ScreenRecording}) {
        SCOPED_TRACE(VtTest::kindName(kind));
        MediaSizer sizer;
        clip(kind)->receiveDispatcher(&sizer);
        EXPECT_TRUE(sizer.hasSize);
        EXPECT_EQ(64.0, sizer.width);
        EXPECT_EQ(48.0, sizer.height);
        // Fatal on purpose: the next lines go through scale and translation, which must be set
        // before they are dereferenced.
        ASSERT_TRUE(sizer.hasScale && sizer.hasTranslation);
        EXPECT_EQ(sizer.scale->at(0), sizer.scaleAt(0));
        EXPECT_EQ(sizer.translation->at(2), sizer.translationAt(2));
        EXPECT_FALSE(sizer.isRecordingCamera);
        EXPECT_NE(nullptr, sizer.visualMedia);
    }

    MediaSizer box;
    clip(ClipKind::TextBox)->receiveDispatcher(&box);
    EXPECT_EQ(120.0, box.width);
    EXPECT_EQ(40.0, box.height);

    MediaSizer group;
    // A group is refused with an exception, where a sound clip merely stays unsized.
    EXPECT_THROW(clip(ClipKind::Group)->receiveDispatcher(&group), std::runtime_error);
}

// A movie of a recording bundle is its camera only when its own name says so.
TEST_F(MediaDispatchersTest, SizerFindsTheCameraOfARecordingBundle) {
    VtMediaLibTest::ScratchFolder scratch;
    // The bundle is a plain folder here, and has to exist before the loop writes two of the three
    // movies into it.
    std::filesystem::create_directories(scratch.path() / "talk.vlrec");
    // Both conditions matter: screen.mov lies in the bundle but has the wrong name, while the last
    // camera.mov has the right name but lies outside the bundle.
    struct Case {
        char const* file;
        bool camera;
    } const cases[] = {
        {"talk.vlrec/camera.mov", true}, {"talk.vlrec/screen.mov", false}, {"camera.mov", false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        std::string const path = scratch.file(c.file);
        VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{}}, {});
        auto const load = LoadSourceCmd::create(path);
        kinds.execute(load);
        // The source is available once the load command has run. Its own timeline holds the movie
        // as the first clip of visual track 0, so the movie is sized there without being placed on
        // the project's timeline.
        auto const timeline = std::as_const(*load->source()).timeline();
        auto const track = timeline->visualMixer()->trackAtIndex(0);
        std::shared_ptr<Media const> const movie = track->mediaBegin()->second;
        MediaSizer sizer;
        movie->receiveDispatcher(&sizer);
        EXPECT_EQ(c.camera, sizer.isRecordingCamera);
    }
}

TEST_F(MediaDispatchersTest, TextSizeOfACalloutIsItsTextRectangleLessTheInset) {
    auto const callout = std::dynamic_pointer_cast<Callout>(clip(ClipKind::Callout));
    kinds.edit([&](CommandHandler&) {
        VtEditorTest::drawCallout(*callout, kinds.project, "speech-bubble", 100, 40);
    });
    // Starts with a size other than zero to show that the constructor already resets the caller's
    // value, before a clip is visited. The dispatcher writes through this pointer, so the Size
    // must outlive its use.
    Size given(7, 7);
    MediaTextSizeDispatcher text(SafeRational(0), &given);
    EXPECT_EQ(Size(0, 0), given);
    callout->receiveDispatcher(&text);
    // The drawing is 100 by 40 and the inset takes 5 from each dimension, leaving 95 by 35.
    EXPECT_EQ(Size(95, 35), given);
    EXPECT_EQ(Size(95, 35), text.size());

    // The output pointer may be null; the result is then read through size(). A text box reports
    // its full 120 by 40, with no inset taken off.
    MediaTextSizeDispatcher box(SafeRational(10), nullptr);
    clip(ClipKind::TextBox)->receiveDispatcher(&box);
    EXPECT_EQ(Size(120, 40), box.size());

    // Clips without text are no error: they leave the size at zero.
    for (ClipKind kind : {ClipKind::Video, ClipKind::Unified, ClipKind::Audio}) {
        MediaTextSizeDispatcher none(SafeRational(0), nullptr);
        clip(kind)->receiveDispatcher(&none);
        EXPECT_EQ(Size(0, 0), none.size());
    }
}

// Time counts from the start of the clip, so its place on the track plays no part. Video, audio,
// joined clips and recordings add 30 ticks of pre-roll, so 12 becomes 42 and 5 becomes 35; images
// and captions have none, and 12 stays 12.
TEST_F(MediaDispatchersTest, ParameterTimeOfTheFirstTickIsThePreRoll) {
    struct Case {
        ClipKind kind;
        long long time;
        RationalTime expected;
    } const cases[] = {
        {ClipKind::Video, 0, RationalTime(30)},           {ClipKind::Video, 12, RationalTime(42)},
        {ClipKind::Audio, 0, RationalTime(30)},           {ClipKind::Unified, 5, RationalTime(35)},
        {ClipKind::ScreenRecording, 0, RationalTime(30)}, {ClipKind::Image, 12, RationalTime(12)},
        {ClipKind::Caption, 12, RationalTime(12)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(VtTest::kindName(c.kind) + " at " + std::to_string(c.time));
        MediaParameterTimeFinder finder(c.time);
        clip(c.kind)->receiveDispatcher(&finder);
        EXPECT_EQ(c.expected, finder.parameterTime);
    }
}

TEST_F(MediaDispatchersTest, ParameterTimeRefusesTransitionsAndGroups) {
    struct Case {
        ClipKind kind;
        char const* message;
    } const cases[] = {
        {ClipKind::ImageTransition, "MediaParameterTimeFinder::dispatchMedia( shared_ptr<const "
                                    "VtMediaLib::ImageTransition> anImageTransition ) not implemented"},
        {ClipKind::AudioTransition, "MediaParameterTimeFinder::dispatchMedia( shared_ptr<const "
                                    "VtMediaLib::AudioTransition> anAudioTransition ) not implemented"},
        {ClipKind::Group, "MediaParameterTimeFinder::dispatchMedia( shared_ptr<const VtMediaLib::Group> "
                          "group ) not implemented"},
    };
    for (auto const& c : cases) {
        MediaParameterTimeFinder finder(3);
        try {
            clip(c.kind)->receiveDispatcher(&finder);
            // Does not leave the test, so the remaining kinds are still checked after one is
            // wrongly accepted.
            ADD_FAILURE() << VtTest::kindName(c.kind);
        } catch (std::runtime_error const& e) {
            EXPECT_STREQ(c.message, e.what());
        }
        // The finder was asked for tick 3, yet after the refusal its result is still zero and not
        // a half-computed time.
        EXPECT_EQ(RationalTime(0), finder.parameterTime);
    }
}

TEST_F(MediaDispatchersTest, AcceptsAnEffectByItsNameClass) {
    // Cursor highlighting suits the recording but not a plain video, glow needs a picture and
    // pitch needs sound. A joined clip has both and takes either of the last two. The image
    // transition answers false without throwing.
    struct Case {
        std::string effect;
        ClipKind kind;
        bool accepts;
    } const cases[] = {
        {EffectDef::cursorHilightEffectName, ClipKind::ScreenRecording, true},
        {EffectDef::cursorHilightEffectName, ClipKind::Video, false},
        {EffectDef::glowEffectName, ClipKind::Video, true},
        {EffectDef::glowEffectName, ClipKind::Callout, true},
        {EffectDef::glowEffectName, ClipKind::Audio, false},
        {EffectDef::pitchEffectName, ClipKind::Audio, true},
        {EffectDef::pitchEffectName, ClipKind::Video, false},
        {EffectDef::pitchEffectName, ClipKind::Unified, true},
        {EffectDef::glowEffectName, ClipKind::Unified, true},
        {EffectDef::glowEffectName, ClipKind::ImageTransition, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.effect + " on " + VtTest::kindName(c.kind));
        MediaAcceptsFilterDispatcher accepts(effect(c.effect));
        clip(c.kind)->receiveDispatcher(&accepts);
        EXPECT_EQ(c.accepts, accepts.acceptsFilter());
    }

    // Once one clip accepts, the answer stays.
    MediaAcceptsFilterDispatcher any(effect(EffectDef::glowEffectName));
    clip(ClipKind::Video)->receiveDispatcher(&any);
    // The table above shows that audio alone refuses glow. Visiting it after the video proves that
    // a refusal does not take back an earlier yes, so a separate question needs a new dispatcher.
    clip(ClipKind::Audio)->receiveDispatcher(&any);
    EXPECT_TRUE(any.acceptsFilter());

    MediaAcceptsFilterDispatcher caption(effect(EffectDef::glowEffectName));
    // Captions and groups throw instead of answering false, so a caller going over mixed clips
    // must be ready for the exception.
    EXPECT_THROW(clip(ClipKind::Caption)->receiveDispatcher(&caption), std::runtime_error);
    EXPECT_THROW(clip(ClipKind::Group)->receiveDispatcher(&caption), std::runtime_error);
}

TEST_F(MediaDispatchersTest, AutoframeCandidatesAreOnlineRecordingsOnce) {
    auto const recording = clip(ClipKind::ScreenRecording);
    AutoframeCandidateFinder finder;
    finder.addQuery(recording);
    // The same recording is added twice on purpose and must come out once. The video, the image
    // and the null pointer below are accepted quietly but yield no candidate.
    finder.addQuery(recording);
    finder.addQuery(kinds.place(ClipKind::Video, 1, 0, 60));
    finder.addQuery(kinds.place(ClipKind::Image, 2, 0, 60));
    finder.addQuery(nullptr);
    auto const& results = finder.getResults();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(dynamic_cast<Media const*>(results.begin()->get()), recording.get());
    // Asking again gives the same single result: reading neither uses up the queries nor doubles
    // them.
    EXPECT_EQ(1u, finder.getResults().size());

    auto const source = std::dynamic_pointer_cast<VMFile const>(recording)->source();
    // The clip hands out its source as const, so the cast is needed to take it offline.
    kinds.edit([&](CommandHandler&) { std::const_pointer_cast<Source>(source)->dropOffline(); });
    // No query was added or removed in between, so whether a source is online counts at the time
    // of asking, not when the clip was added.
    EXPECT_TRUE(finder.getResults().empty());
}

} // namespace
