// Adding a source's clips (joined picture and sound, stills given their length, a recording's camera
// made an overlay) and fitting a clip to the canvas, on real sources written by the test, through the
// project, with undo and redo compared byte for byte.
#include "editor/core/commands/AddUnifiedMediasFromSourceAtPointCmd.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/commands/ScaleMediaToFitCanvasCmd.h"
#include "editor/core/dispatchers/MediaSizer.h"
#include "editor/core/util/MediaNamer.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/FileRepresentation.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "support/EditorProject.h"
#include "support/RecordingBundle.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtMediaLibTest::VideoShape;
using VtTest::ClipKind;

namespace {

// Runs the load as a command of the project, so callers take their snapshot only after it and the
// load stays out of the step they check. A command that ends without a source throws with the
// path, so the test stops here and not at a null pointer later.
std::shared_ptr<Source const> load(EditorProject& p, std::string const& path) {
    auto const command = LoadSourceCmd::create(path);
    p.zu->execute(command);
    if (!command->source())
        throw std::logic_error(path + " did not load");
    return command->source();
}

// The first clip of the source's first visual track, copied and laid on unified track 0 at 0.
std::shared_ptr<Media const> placedCopyOf(EditorProject& p, std::shared_ptr<Source const> const& source) {
    // std::as_const selects the const access to the timeline. The lookup takes the first clip of
    // visual track 0 unchecked, so the source must have a picture. The copy goes on the project's
    // track, and the source keeps its own clip.
    auto const own = std::as_const(*source).timeline();
    auto const copy = TrackMediaOps::sharedCopy(*own->visualMixer()->trackAtIndex(0)->mediaBegin()->second);
    p.zu->execute(AddMediaCmd::create(p.unifiedTrack(0), copy, 0));
    return copy;
}

// Reads the parameter at its own first key frame, so the caller need not know at which time the
// clip's key frames begin.
double valueAtStart(std::shared_ptr<InterpolatingParam<double> const> const& parameter) {
    return parameter->valueAtTime(parameter->firstKeyFrameTime());
}

// The cast is to a reference: a clip that is no SubProject throws std::bad_cast and does not pass
// for a clip without the entry.
std::string metaData(std::shared_ptr<Media const> const& clip, std::string const& name) {
    return dynamic_cast<SubProject const&>(*clip).metaDataValue(name);
}

std::string nameOf(std::shared_ptr<Media const> const& clip) {
    return std::dynamic_pointer_cast<Identified const>(clip)->identAttribute()->value();
}

// Finds the track through the clip's own parent link, so it also shows that the clip is on the
// unified mixer now, after whatever undo and redo ran before the call.
int trackIndexOfAdded(EditorProject const& p, std::shared_ptr<Media const> const& clip) {
    return p.unifiedMixer()->indexForTrack(clip->parentTrack().lock());
}

// GoogleTest builds a new fixture object for each test, so each one writes its media into a
// ScratchFolder object of its own.
class SourceCommandsTest : public ::testing::Test {
protected:
    VtMediaLibTest::ScratchFolder scratch;
};

} // namespace

// The scale is the smaller of the two side ratios, capped at 1. 1000 x 1000 into 1280 x 720 gives
// 1.28 and 0.72, so 0.72; 640 x 480 gives 2 and 1.5, so it stays at 1. The written form has six
// significant digits, hence 0.666667 for 1280 / 1920.
TEST_F(SourceCommandsTest, ScalesAVisualClipToFitNeverLarger) {
    struct Case {
        int width, height;
        double scale;
        char const* written;
        Size scaled;
    } const cases[] = {
        {1920, 1080, 1280.0 / 1920.0, "0.666667", Size(1280, 720)},
        {1000, 1000, 0.72, "0.72", Size(720, 720)},
        {640, 480, 1.0, "1", Size(640, 480)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.width);
        std::string const path = scratch.file("still" + std::to_string(c.width) + ".png");
        VtMediaLibTest::writePng(path, c.width, c.height);
        EditorProject p;
        p.addUnifiedMixer(1);
        auto const clip = placedCopyOf(p, load(p, path));
        auto const before = p.snapshot();
        auto const command = ScaleMediaToFitCanvasCmd::create(clip, Size(1280, 720), true);
        ASSERT_TRUE(p.zu->execute(command));
        EXPECT_EQ(command->scaledSize(), c.scaled);
        MediaSizer sizer;
        // The sizer is filled once and read again after undo. It hands out the clip's live
        // parameters, which is why the later read sees the scale back at 1.
        clip->receiveDispatcher(&sizer);
        EXPECT_DOUBLE_EQ(valueAtStart(sizer.scaleAt(0)), c.scale);
        // Both axes must get the same factor, or the picture would be distorted.
        EXPECT_DOUBLE_EQ(valueAtStart(sizer.scaleAt(1)), c.scale);
        EXPECT_EQ(metaData(clip, "default-scale"), c.written);
        EXPECT_EQ(metaData(clip, "default-translation0"), "");
        // The metadata stays outside the undo steps: the document after undo keeps it.
        std::string const edited = p.document();
        // Since the metadata survives undo, the document does not return to its state before the
        // edit. That rules out the full replay check used by the other tests: here undo is checked
        // on the scale alone, and redo against the document saved after the edit.
        p.zu->undo();
        EXPECT_EQ(metaData(clip, "default-scale"), c.written);
        EXPECT_EQ(valueAtStart(sizer.scaleAt(0)), 1.0);
        p.zu->redo();
        EXPECT_EQ(p.document(), edited);
        EXPECT_EQ(p.undoEntries(), before.undoEntries + 1);
    }
}

// The same camera file is fitted twice, each time in a new project: once as a later clip, which
// makes it an overlay, and once as the first, where it is treated like any other picture.
TEST_F(SourceCommandsTest, ARecordingsCameraBecomesAnOverlayUnlessFirst) {
    std::filesystem::create_directories(scratch.path() / "talk.vlrec");
    std::string const path = scratch.file("talk.vlrec/camera.mov");
    VtMediaLibTest::writeMedia(path, {VideoShape{3, 640, 480, 30, "libx264"}}, {});
    for (bool first : {false, true}) {
        SCOPED_TRACE(first);
        EditorProject p;
        p.addUnifiedMixer(1);
        auto const camera = placedCopyOf(p, load(p, path));
        auto const before = p.snapshot();
        auto const command = ScaleMediaToFitCanvasCmd::create(camera, Size(1280, 720), first);
        ASSERT_TRUE(p.zu->execute(command));
        MediaSizer sizer;
        camera->receiveDispatcher(&sizer);
        // Everything below depends on the clip being recognised as a recording's camera, so the
        // test stops here if it is not.
        ASSERT_TRUE(sizer.isRecordingCamera);
        if (first) {
            // As the first clip it takes the plain fit: 640 x 480 is smaller than the canvas, so
            // the scale stays 1 and no offset is written.
            EXPECT_EQ(command->scaledSize(), Size(640, 480));
            EXPECT_EQ(metaData(camera, "default-scale"), "1");
            EXPECT_EQ(metaData(camera, "default-translation0"), "");
            continue;
        }
        // The plain fit would be 1, and the overlay takes a quarter of it: 640 x 480 becomes 160 x
        // 120.
        EXPECT_EQ(command->scaledSize(), Size(160, 120));
        EXPECT_EQ(valueAtStart(sizer.scaleAt(0)), 0.25);
        EXPECT_EQ(valueAtStart(sizer.scaleAt(1)), 0.25);
        // Measured from the canvas centre, the overlay's outer edge lies at 432 + 80 = 512 of 640
        // across and 228 + 60 = 288 of 360 down or up. That leaves margins of 128 and 72, a tenth
        // of the canvas's width and height.
        EXPECT_EQ(valueAtStart(sizer.translationAt(0)), 432);
        EXPECT_EQ(valueAtStart(sizer.translationAt(1)), -228);
        EXPECT_EQ(metaData(camera, "default-translation0"), "432");
        EXPECT_EQ(metaData(camera, "default-translation1"), "-228");
        EXPECT_EQ(metaData(camera, "default-scale"), "0.25");
        p.zu->undo();
        EXPECT_EQ(valueAtStart(sizer.translationAt(0)), 0);
        p.zu->redo();
        EXPECT_EQ(valueAtStart(sizer.translationAt(0)), 432);
    }
}

TEST_F(SourceCommandsTest, SoundAndGroupsAreNotScaled) {
    EditorProject p;
    p.addUnifiedMixer(1);
    auto const sound = p.placeOnUnified(ClipKind::Audio, 0, 0, 60);
    auto const before = p.snapshot();
    auto const command = ScaleMediaToFitCanvasCmd::create(sound, Size(1280, 720), true);
    ASSERT_TRUE(p.zu->execute(command));
    EXPECT_EQ(command->scaledSize(), Size(0, 0));
    // Nothing to scale is a success, not a failure: the command returns true, reports a size of 0
    // x 0 and holds no step to undo.
    EXPECT_EQ(command->numUndoCommands(), 0u);
    EXPECT_EQ(metaData(sound, "default-scale"), "");

    auto const group = p.kinds.place(ClipKind::Group, 0, 0, 60);
    // Taken after the group is placed, so the check at the end covers the failed command alone.
    auto const beforeGroup = p.snapshot();
    try {
        p.zu->execute(ScaleMediaToFitCanvasCmd::create(group, Size(1280, 720), true));
        FAIL() << "a group was sized";
    } catch (std::runtime_error const& e) {
        // The whole text is compared, including the parameter list, so rewording the message in
        // the sizer breaks this test.
        EXPECT_STREQ(
            e.what(),
            "MediaSizer::dispatchMedia( shared_ptr<const VtMediaLib::Group> group ) not implemented");
    }
    p.expectUnchanged(beforeGroup);
}

// Sixty frames at 30 per second and 88200 samples at 44100 per second both last two seconds, so
// picture and sound cover the same time and can be joined into one clip.
TEST_F(SourceCommandsTest, AMovieWithSoundBecomesOneJoinedClipOnAFreeTrack) {
    std::string const path = scratch.file("take.mov");
    VtMediaLibTest::writeMedia(path, {VideoShape{60, 1920, 1080, 30, "libx264"}},
                               {VtMediaLibTest::AudioShape{88200, 44100, 2, "aac"}});
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(2);
    // Track 0 is taken where the clip goes, track 1 is free.
    p.placeOnUnified(ClipKind::Callout, 0, 290, 30);
    auto const source = load(p, path);
    auto const before = p.snapshot();
    // The track asked for is -3, below the lowest one. It must not fail: the search still passes
    // the callout's [290, 320) on track 0 and ends on track 1.
    auto const command = AddUnifiedMediasFromSourceCmd::create(source, 300, mixer, -3, 1, Size(1280, 720));
    ASSERT_TRUE(p.zu->execute(command));
    ASSERT_EQ(command->addedMedia().size(), 1u);
    auto const clip = command->addedMedia().front();
    EXPECT_NE(std::dynamic_pointer_cast<UnifiedMedia const>(clip), nullptr);
    EXPECT_EQ(trackIndexOfAdded(p, clip), 1);
    EXPECT_EQ(clip->trackRange().start(), 300);
    EXPECT_EQ(mixer->numTracks(), 2);
    EXPECT_EQ(nameOf(clip), MediaNamer::genMediaName(clip));
    EXPECT_EQ(clip->linkBegin(), clip->linkEnd());
    MediaSizer sizer;
    clip->receiveDispatcher(&sizer);
    // The clip's parameter holds the exact ratio; only the metadata text is rounded.
    EXPECT_DOUBLE_EQ(valueAtStart(sizer.scaleAt(0)), 1280.0 / 1920.0);
    // The clip's metadata leaves the document together with the clip on undo, so the byte
    // comparison holds here although metadata is not part of the undo steps.
    p.expectReplays(before);
    // Redo puts back the same clip.
    EXPECT_EQ(trackIndexOfAdded(p, clip), 1);
}

TEST_F(SourceCommandsTest, AStillLastsTheStillLength) {
    std::string const path = scratch.file("picture.png");
    VtMediaLibTest::writePng(path, 320, 240);
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(1);
    // The movie starts at 100, so a still of up to 100 ticks would fit before it on track 0. With
    // 150 it does not, and as the mixer has no other track, one is added. This shows that the
    // still length counts in the search for a free track.
    p.placeOnUnified(ClipKind::Video, 0, 100, 60);
    auto const source = load(p, path);
    auto const before = p.snapshot();
    // The footprint lasts the still length: [0, 150) overlaps the movie on track 0.
    auto const command = AddUnifiedMediasFromSourceCmd::create(source, 0, mixer, 0, 150, Size(1280, 720));
    ASSERT_TRUE(p.zu->execute(command));
    ASSERT_EQ(command->addedMedia().size(), 1u);
    auto const still = command->addedMedia().front();
    EXPECT_EQ(trackIndexOfAdded(p, still), 1);
    EXPECT_EQ(still->trackRange().duration(), 150);
    p.expectReplays(before);
}

namespace {

// A movie with two picture tracks: the first is fitted to the canvas, the second into the first.
std::string const& twoPictures(VtMediaLibTest::ScratchFolder const& scratch) {
    // The reference returned is to one static string that the next call overwrites, and each test
    // has its own folder. Callers therefore copy the path.
    static std::string path;
    path = scratch.file("two.mov");
    VtMediaLibTest::writeMedia(
        path, {VideoShape{3, 1920, 1080, 30, "libx264"}, VideoShape{3, 1000, 1000, 30, "libx264"}}, {});
    return path;
}

} // namespace

TEST_F(SourceCommandsTest, EachSourceTrackTakesTheNextFreeTrackAndIsFittedIntoTheOneBefore) {
    std::string const path = twoPictures(scratch);
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(3);
    p.placeOnUnified(ClipKind::Callout, 0, 0, 30);
    p.placeOnUnified(ClipKind::Callout, 2, 0, 30);
    auto const source = load(p, path);
    auto const before = p.snapshot();
    auto const command = AddUnifiedMediasFromSourceCmd::create(source, 0, mixer, 0, 1, Size(1280, 720));
    ASSERT_TRUE(p.zu->execute(command));
    ASSERT_EQ(command->addedMedia().size(), 2u);
    auto const first = command->addedMedia().front();
    auto const second = command->addedMedia().back();
    // Track 1 is free; above it track 2 is taken, so a track is added on top.
    EXPECT_EQ(trackIndexOfAdded(p, first), 1);
    EXPECT_EQ(trackIndexOfAdded(p, second), 3);
    EXPECT_EQ(mixer->numTracks(), 4);
    // 1920 x 1080 into the canvas: 1280 x 720; 1000 x 1000 into that: 0.72.
    EXPECT_EQ(metaData(first, "default-scale"), "0.666667");
    EXPECT_EQ(metaData(second, "default-scale"), "0.72");
    EXPECT_EQ(nameOf(first), MediaNamer::genMediaName(first));
    p.expectReplays(before);
    // The replay check ends after a redo, so the added track must be there again.
    EXPECT_EQ(mixer->numTracks(), 4);
}

TEST_F(SourceCommandsTest, AtAPointTheVisualClipsAreMovedByThePoint) {
    std::string const path = twoPictures(scratch);
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(1);
    auto const source = load(p, path);
    auto const before = p.snapshot();
    // This command is built directly, without a create function, and also takes the action bin.
    auto const command = std::make_shared<AddUnifiedMediasFromSourceAtPointCmd>(
        source, 0, mixer, 0, 1, Size(1280, 720), Point(100, -50, 0), p.zu->actionBin());
    ASSERT_TRUE(p.zu->zuExecute(command));
    std::vector<std::pair<double, double>> translations;
    for (auto clip = command->mediaBegin(); clip != command->mediaEnd(); ++clip) {
        MediaSizer sizer;
        (*clip)->receiveDispatcher(&sizer);
        translations.emplace_back(valueAtStart(sizer.translationAt(0)), valueAtStart(sizer.translationAt(1)));
    }
    // Fitting alone leaves these clips at offset 0, so each offset equals the point itself, on
    // whichever track the clip landed.
    EXPECT_EQ(translations, (std::vector<std::pair<double, double>>{{100, -50}, {100, -50}}));
    p.expectReplays(before);
}

namespace {

// The file names (leaves) of a joined clip's picture and sound, and whether the picture is a screen
// recording with its side files.
struct JoinedParts {
    std::string picture;
    std::string sound;
    bool screen = false;
    bool operator==(JoinedParts const&) const = default;
};

// A clip that is not joined gives empty parts, and a cast that fails leaves its field empty, so a
// wrong clip shows up as a failed comparison and not as a crash.
JoinedParts partsOf(std::shared_ptr<Media const> const& clip) {
    JoinedParts parts;
    auto const joined = std::dynamic_pointer_cast<UnifiedMedia const>(clip);
    if (!joined)
        return parts;
    joined->accessInternals([&](std::shared_ptr<AudioMedia const> const& audio,
                                std::shared_ptr<VisualMedia const> const& visual) {
        if (auto const file = std::dynamic_pointer_cast<FileRepresentation const>(visual))
            parts.picture = std::filesystem::path(file->fileName()).filename().string();
        if (auto const file = std::dynamic_pointer_cast<AMFile const>(audio))
            parts.sound = std::filesystem::path(file->fileName()).filename().string();
        parts.screen = std::dynamic_pointer_cast<ScreenVMFile const>(visual) != nullptr;
    });
    return parts;
}

} // namespace

// A recording with its system audio and its camera with the microphone: the screen joins the system
// audio, the camera joins the microphone on the next free track and becomes an overlay on the screen.
TEST_F(SourceCommandsTest, ARecordingBundleGivesItsScreenAndItsCameraOverlayEachWithItsSound) {
    using VtEditorTest::RecordingBundle;
    RecordingBundle const bundle("lesson", {.cameraWithMicrophone = true, .systemAudio = true});
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(2);
    // Track 0 is taken where the clips go; track 1 is free; the camera needs a new track on top.
    p.placeOnUnified(ClipKind::Callout, 0, 290, 30);
    auto const source = bundle.load(p);
    auto const before = p.snapshot();
    auto const command = AddUnifiedMediasFromSourceCmd::create(source, 300, mixer, 0, 1, Size(1280, 720));
    ASSERT_TRUE(p.zu->execute(command));
    ASSERT_EQ(command->addedMedia().size(), 2u);
    // The order matters: the screen is added first, so the camera is not the first clip and is
    // fitted into the screen as an overlay.
    auto const screen = command->addedMedia().front();
    auto const camera = command->addedMedia().back();
    EXPECT_EQ(partsOf(screen), (JoinedParts{"screen.mov", "audiotrack0.wav", true}));
    // The microphone was recorded into the camera's own file, so picture and sound name the same
    // one.
    EXPECT_EQ(partsOf(camera), (JoinedParts{"camera.mov", "camera.mov", false}));
    // The screen keeps the recording's side files: the recording region lay at (100, 50) of the screen.
    std::dynamic_pointer_cast<UnifiedMedia const>(screen)->accessInternals(
        [](std::shared_ptr<AudioMedia const> const&, std::shared_ptr<VisualMedia const> const& visual) {
            // ASSERT_NE returns only from this lambda. It protects the read below it, and the rest
            // of the test still runs.
            auto const metaData = std::dynamic_pointer_cast<VMFile const>(visual)->screenMetaData()->value();
            ASSERT_NE(metaData, nullptr);
            Rect<float> const region =
                visual->parameterValueAtTime(metaData->recordingRegion(), SafeRational(0));
            EXPECT_EQ(region, Rect<float>(100, 50, RecordingBundle::kWidth, RecordingBundle::kHeight));
        });
    EXPECT_EQ(trackIndexOfAdded(p, screen), 1);
    EXPECT_EQ(trackIndexOfAdded(p, camera), 2);
    EXPECT_EQ(mixer->numTracks(), 3);
    for (auto const& clip : command->addedMedia()) {
        EXPECT_EQ(clip->trackRange(), Range<long long>(300, RecordingBundle::kTicks));
        EXPECT_EQ(nameOf(clip), MediaNamer::genMediaName(clip));
        // The recorder linked the camera's picture and sound; the added clips are linked to nothing.
        EXPECT_EQ(clip->linkBegin(), clip->linkEnd());
    }
    // The screen fits the canvas as it is; the camera is a quarter of its fit into the screen, moved
    // by the offset its fit into the screen gives.
    EXPECT_EQ(metaData(screen, "default-scale"), "1");
    EXPECT_EQ(metaData(camera, "default-scale"), "0.25");
    // The screen keeps its own size at scale 1, so these offsets come from the recording's size,
    // not the canvas's, and are far smaller than the 432 and -228 of a camera fitted into 1280 x
    // 720.
    EXPECT_EQ(metaData(camera, "default-translation0"), "54");
    EXPECT_EQ(metaData(camera, "default-translation1"), "-40.5");
    p.expectReplays(before);
    // Redo puts back the same clips on the same tracks.
    EXPECT_EQ(trackIndexOfAdded(p, screen), 1);
    EXPECT_EQ(trackIndexOfAdded(p, camera), 2);
    // Track 2 exists only through the command. Redo must bring it back holding the same clip
    // object, not an equal copy, so that pointers kept from the first execution still refer to the
    // clip on the track.
    EXPECT_EQ(mixer->trackAtIndex(2)->mediaBegin()->second, camera);
}
