// Recording bundles as the recorder leaves them: real movie and sound files in a "vlrec" folder and
// the real project that lays them out on its tracks.
#include "actionlib/LumrecStatsLoader.h"

#include "LumrecBundle.h"
#include "actionlib/LumrecProjectStats.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FunctionCommand.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtMediaLibTest::AudioShape;
using VtMediaLibTest::VideoShape;

using ZuTest::Bundle;
using ZuTest::kFps;

namespace {

// Keeps the order of the names, so a whole metaData list can be compared at once: a missing, extra
// or swapped path fails the test.
std::list<std::string> inFolder(std::string const& folder, std::vector<std::string> const& names) {
    std::list<std::string> paths;
    for (auto const& name : names)
        paths.push_back(folder + "/" + name);
    return paths;
}

// The paths expected on the entry of a screen movie, in this order. The comparison is list against
// list, so reordering these names breaks the tests just as dropping one does.
std::vector<std::string> const kAlwaysSideFiles{"dirtyrect.dat", "cursoraction.dat",   "cursorImageData.dat",
                                                "frontmost.dat", "cursorlocation.dat", "recordingregion.dat"};

// The first and last folders differ only by a project.xml inside, so its presence decides the
// answer. An XML file given directly is refused although its text is the same, and a path that
// does not exist gives false instead of an exception.
TEST(LumrecStatsLoaderTest, OpensOnlyAFolderHoldingProjectXml) {
    VtMediaLibTest::ScratchFolder folder;
    std::filesystem::create_directory(folder.file("empty.vlrec"));
    VtMediaLibTest::writeText(folder.file("plain.xml"), "<Project/>");
    std::filesystem::create_directory(folder.file("full.vlrec"));
    VtMediaLibTest::writeText(folder.file("full.vlrec/project.xml"), "<Project/>");
    LumrecStatsLoader loader;
    EXPECT_FALSE(loader.canOpenFile(folder.file("empty.vlrec")));
    EXPECT_FALSE(loader.canOpenFile(folder.file("plain.xml")));
    EXPECT_FALSE(loader.canOpenFile(folder.file("missing.vlrec")));
    EXPECT_TRUE(loader.canOpenFile(folder.file("full.vlrec")));
}

// The path follows the colon of the message without a space. The statistics object must come back
// with no tracks, so a refused load leaves no half-filled entry behind.
TEST(LumrecStatsLoaderTest, NoBundleIsRefusedWithThePath) {
    VtMediaLibTest::ScratchFolder folder;
    LumrecStatsLoader loader;
    MediaFileStats stats;
    std::string const path = folder.file("none.vlrec");
    try {
        loader.loadStats(path, &stats);
        // FAIL returns from the test and throws nothing, so the catch below cannot mistake it for
        // the expected exception.
        FAIL() << "no exception";
    } catch (IOException const& e) {
        EXPECT_EQ(std::string(e.what()),
                  "IOException: specified file not openable with a lumrecstats loader:" + path);
    }
    EXPECT_EQ(stats.numTracks(), 0u);
}

// The whole recording is expected at 800 by 600 while the movie's own entry is 64 by 48, so taking
// one size for the other fails here.
TEST(LumrecStatsLoaderTest, ScreenMovieAndSoundGiveTwoEntriesInTrackOrder) {
    Bundle bundle;
    bundle.addMovie("screen.mov", 0, 10, 30);
    bundle.addSound("audiotrack0.wav", 1, 5, 22050);

    MediaFileStats const stats = bundle.stats();

    EXPECT_EQ(stats.rect(), Rect<int>(0, 0, 800, 600));
    ASSERT_EQ(stats.numTracks(), 2u);

    EXPECT_EQ(stats.trackType(0), MediaFileStats::Video);
    EXPECT_EQ(stats.filename(0), bundle.file("screen.mov"));
    // The second number of a Range is its length, not its end: the movie starts at 10 and covers
    // 30 units at kFps, up to 40.
    EXPECT_EQ(stats.trackRange(0), Range<long long>(10, 30));
    EXPECT_EQ(stats.rangeEditRate(0), MediaFileStats::Rate(kFps, 1));
    EXPECT_EQ(stats.trackRect(0).width(), 64);
    EXPECT_EQ(stats.trackRect(0).height(), 48);
    EXPECT_EQ(stats.metaData(0), inFolder(bundle.path, kAlwaysSideFiles));

    EXPECT_EQ(stats.trackType(1), MediaFileStats::Audio);
    EXPECT_EQ(stats.filename(1), bundle.file("audiotrack0.wav"));
    // Only the start of the sound is checked, not its length. It counts in frames at kFps like the
    // movie's, while the 22050 of the file appears separately as the sample rate.
    EXPECT_EQ(stats.trackRange(1).start(), 5);
    EXPECT_EQ(stats.rangeEditRate(1), MediaFileStats::Rate(kFps, 1));
    EXPECT_EQ(stats.sampleRate(1), MediaFileStats::Rate(22050, 1));
    EXPECT_EQ(stats.bitDepth(1), 16);
    EXPECT_EQ(stats.numChannels(1), 1);
    EXPECT_TRUE(stats.metaData(1).empty());
}

// The notes file is written before the titles file but expected after it, so the order of the list
// does not follow the order of creation. The movie's name, ScreenCapture.mov, also counts as a
// screen movie, which is why it has side files at all.
TEST(LumrecStatsLoaderTest, SlideFilesFollowTheSideFilesOnlyWhenWritten) {
    Bundle bundle;
    bundle.addMovie("ScreenCapture.mov", 0, 0);
    bundle.touch("slideNotes.dat");
    bundle.touch("slideTitles.dat");

    MediaFileStats const stats = bundle.stats();
    ASSERT_EQ(stats.numTracks(), 1u);
    // A copy, since the shared list is const and must stay without the slide files for the other
    // tests.
    auto expected = kAlwaysSideFiles;
    expected.push_back("slideTitles.dat");
    expected.push_back("slideNotes.dat");
    EXPECT_EQ(stats.metaData(0), inFolder(bundle.path, expected));
}

// A callout has no file, yet it still takes its place in the track numbering: two entries, with
// index 1 left as a new TrackStats starts out.
TEST(LumrecStatsLoaderTest, CameraMovieHasNoSideFilesAndCalloutKeepsDefaults) {
    Bundle bundle;
    bundle.addMovie("camera.mov", 0, 0);
    bundle.addCallout(1, 40);

    MediaFileStats const stats = bundle.stats();
    ASSERT_EQ(stats.numTracks(), 2u);
    EXPECT_EQ(stats.filename(0), bundle.file("camera.mov"));
    EXPECT_TRUE(stats.metaData(0).empty());

    // Comparing with a default-constructed entry instead of literals keeps the test right if the
    // defaults change.
    MediaFileStats::TrackStats const fresh;
    auto const& callout = stats.trackStats(1);
    EXPECT_EQ(callout.type, fresh.type);
    EXPECT_EQ(callout.range, fresh.range);
    EXPECT_EQ(callout.rangeEditRate, fresh.rangeEditRate);
    EXPECT_TRUE(callout.filename.empty());
    EXPECT_EQ(callout.sampleRate, fresh.sampleRate);
}

// The exact text is compared so that some other VtMediaLibException raised while the bundle is
// read does not pass for this refusal.
TEST(LumrecStatsLoaderTest, StillPictureInTheBundleIsRefused) {
    Bundle bundle;
    bundle.addPicture("still.png", 0, 0);
    try {
        bundle.stats();
        FAIL() << "no exception";
    } catch (VtMediaLibException const& e) {
        EXPECT_EQ(std::string(e.what()), "Unexpected IMFile in Lumrec");
    }
}

// The file exists, so the folder is not turned away for lacking it; the failure comes from
// parsing, because neither element is closed. Both the tracks and the file name must still be
// empty afterwards.
TEST(LumrecStatsLoaderTest, UnreadableProjectXmlFailsWithTheReadersError) {
    Bundle bundle;
    VtMediaLibTest::writeText(bundle.file("project.xml"), "<Project version=\"1.0\">\n  <Unclosed>\n");
    LumrecStatsLoader loader;
    MediaFileStats stats;
    EXPECT_THROW(loader.loadStats(bundle.path, &stats), ParserException);
    EXPECT_EQ(stats.numTracks(), 0u);
    EXPECT_TRUE(stats.filename().empty());
}

TEST(LumrecStatsLoaderTest, FileNameTests) {
    // Each row gives a name and the roles it may fill. Folders before the name do not matter. A
    // prefix rules out a screen movie (myscreen.mov) but not a camera movie (old-camera.mov), and
    // an ending after .mov rules out the screen movie.
    struct Case {
        std::string name;
        bool screen, camera, systemAudio;
    };
    for (Case const& c : std::vector<Case>{
             {"/r/take.vlrec/screen.mov", true, false, false},
             {"/r/take.vlrec/screen.krdr", true, false, false},
             {"ScreenCapture.mov", true, false, false},
             {"/r/screen.mov.bak", false, false, false},
             {"/r/myscreen.mov", false, false, false},
             {"/r/camera.mov", false, true, false},
             {"/r/old-camera.mov", false, true, false},
             {"/r/audiotrack0.wav", false, false, true},
             {"/r/audiotrack0.mov", false, false, true},
             {"/r/audiotrack1.wav", false, false, false},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LumrecStatsLoader::validScreenVideoFilename(c.name), c.screen);
        EXPECT_EQ(LumrecStatsLoader::validCameraVideoFilename(c.name), c.camera);
        // The camera column is used again on purpose: in these rows a name is accepted for the
        // microphone exactly when it is accepted for the camera.
        EXPECT_EQ(LumrecStatsLoader::validMicrophoneAudioFilename(c.name), c.camera);
        EXPECT_EQ(LumrecStatsLoader::validSystemAudioFilename(c.name), c.systemAudio);
    }
    // The order is part of the check: the .wav name comes before the .mov name.
    EXPECT_EQ(LumrecStatsLoader::validSystemAudioFilenames(),
              (std::vector<std::string>{"audiotrack0.wav", "audiotrack0.mov"}));
    EXPECT_EQ(LumrecStatsLoader::lumrecExtension(), "vlrec");
}

} // namespace
