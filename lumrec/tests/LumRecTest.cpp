// A recording bundle the test writes (FFmpeg movies and sound, as the recorder leaves them) turned
// into its "project.xml" from a worker thread while the test's own thread serves the main-thread
// queue, as the recorder's run loop does; the document is read back with expat.
#include "lumrec/LumRec.h"

#include "fixtures/MediaFixtures.h"
#include "lumrec/MainThreadExecutor.h"
#include "lumrec/MainThreadProjectXMLCreator.h"
#include "lumrec/TaskQueueExecutor.h"
#include "medialib/exceptions/IOException.h"
#include "support/XmlReadBack.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <thread>

using namespace LumRec;
namespace fs = std::filesystem;
using VtMediaLibTest::AudioShape;
using VtMediaLibTest::VideoShape;

namespace {

std::string const kWarning = "The Veltrano recording is missing a portion of the recording data. Some of the "
                             "editing options and effects may not be available for application to the "
                             "recording file.";

// A bundle folder (its name has a blank, as users' names do) inside a scratch folder.
struct Bundle {
    std::string const name = "Recording 1.vtrec";

    Bundle() { fs::create_directory(dir()); }
    fs::path dir() const { return folder.path() / name; }
    std::string file(std::string const& leaf) const { return (dir() / leaf).string(); }

    void screen(int width, int height) {
        VtMediaLibTest::writeMedia(file("screen.mov"), {VideoShape{6, width, height}}, {});
    }
    // The camera movie, with the microphone's sound when `withMicrophone`.
    void camera(int width, int height, bool withMicrophone) {
        std::vector<AudioShape> sound;
        if (withMicrophone)
            sound.push_back(AudioShape{8820});
        VtMediaLibTest::writeMedia(file("camera.mov"), {VideoShape{6, width, height}}, sound);
    }
    void systemAudio(std::string const& leaf) {
        if (leaf.ends_with(".wav"))
            VtMediaLibTest::writeMedia(file(leaf), {}, {AudioShape{8820, 44100, 2, "pcm_s16le"}});
        else
            VtMediaLibTest::writeMedia(file(leaf), {}, {AudioShape{8820}});
    }

    VtMediaLibTest::ScratchFolder folder;
};

struct Flags {
    bool hasScreenFile = true;
    bool hasCameraMovFile = true;
    bool shouldBundleCameraAndMic = true;
};

struct Conversion {
    std::string result;
    std::exception_ptr error;
    int mainThreadTasks = 0;
    fs::path directoryAfter;
};

// Runs the conversion on a worker thread and serves the main-thread queue until it returns.
Conversion convertFromWorker(Bundle const& bundle, Flags flags) {
    TaskQueueExecutor executor;
    MainThreadExecutor::install(&executor);
    Conversion conversion;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        try {
            conversion.result =
                createProjectXML(bundle.name, bundle.folder.path().string(), "screen.mov", "camera.mov",
                                 flags.hasScreenFile, flags.hasCameraMovFile, flags.shouldBundleCameraAndMic);
        } catch (...) {
            conversion.error = std::current_exception();
        }
        conversion.directoryAfter = fs::current_path();
        done = true;
    });
    while (!done)
        conversion.mainThreadTasks += executor.runPending(std::chrono::milliseconds(20));
    worker.join();
    MainThreadExecutor::install(nullptr);
    return conversion;
}

// The written project as the tests compare it.
struct Layout {
    std::string editRate;
    std::vector<std::string> sources;      // file names, in bin order
    std::vector<std::string> visualTracks; // the file of each track's clip, "" for an empty track
    std::vector<std::string> audioTracks;
    std::map<std::string, std::string> canvas; // the timeline's attributes by name
    std::map<std::string, std::string> audioMixer;
};

std::map<std::string, std::string> attributesOf(VtTest::XmlElement const& owner) {
    std::map<std::string, std::string> values;
    for (VtTest::XmlElement const& child : owner.children)
        if (child.name == "Attributes")
            for (VtTest::XmlElement const& attribute : child.children)
                values[attribute.attribute("name")] = attribute.attribute("value");
    return values;
}

std::vector<std::string> tracksOf(VtTest::XmlElement const& mixer,
                                  std::map<std::string, std::string> const& files) {
    std::vector<std::string> tracks;
    for (VtTest::XmlElement const& list : mixer.children) {
        if (list.name != "Tracks")
            continue;
        for (VtTest::XmlElement const& track : list.children) {
            std::string clipFile;
            for (VtTest::XmlElement const& medias : track.children)
                if (medias.name == "Medias")
                    for (VtTest::XmlElement const& clip : medias.children)
                        clipFile += files.at(clip.attribute("src"));
            tracks.push_back(clipFile);
        }
    }
    return tracks;
}

Layout layoutOf(Bundle const& bundle) {
    std::ifstream in(bundle.file("project.xml"));
    std::stringstream text;
    text << in.rdbuf();
    VtTest::XmlElement const project = VtTest::parseXml(text.str());
    EXPECT_EQ(project.name, "Project");
    Layout layout;
    layout.editRate = project.attribute("editRate");
    std::map<std::string, std::string> files;
    for (VtTest::XmlElement const* source : VtTest::elementsNamed(project, "Source")) {
        layout.sources.push_back(source->attribute("src"));
        files[source->attribute("id")] = source->attribute("src");
    }
    for (VtTest::XmlElement const* timeline : VtTest::elementsNamed(project, "Timeline")) {
        layout.canvas = attributesOf(*timeline);
        for (VtTest::XmlElement const& mixer : timeline->children) {
            if (mixer.name == "VisualMixer")
                layout.visualTracks = tracksOf(mixer, files);
            if (mixer.name == "AudioMixer") {
                layout.audioTracks = tracksOf(mixer, files);
                layout.audioMixer = attributesOf(mixer);
            }
        }
    }
    return layout;
}

class LumRecTest : public testing::Test {
protected:
    // The conversion leaves the process in the bundle's folder; the next test starts where this one did.
    void TearDown() override { fs::current_path(m_start); }
    Bundle bundle;

private:
    fs::path m_start = fs::current_path();
};

// Screen, camera with microphone, no system audio, everything asked for: a visual track for each
// movie and an empty audio track after the microphone's.
TEST_F(LumRecTest, ScreenAndCameraWithMicrophoneWithoutSystemAudio) {
    bundle.screen(320, 200);
    bundle.camera(160, 240, true);
    Conversion const c = convertFromWorker(bundle, {});
    ASSERT_FALSE(c.error);
    EXPECT_EQ(c.result, "");
    EXPECT_EQ(c.mainThreadTasks, 1);
    EXPECT_TRUE(fs::equivalent(c.directoryAfter, bundle.folder.path()));
    Layout const layout = layoutOf(bundle);
    EXPECT_EQ(layout.editRate, "30/1");
    EXPECT_EQ(layout.sources, (std::vector<std::string>{"screen.mov", "camera.mov"}));
    EXPECT_EQ(layout.visualTracks, (std::vector<std::string>{"screen.mov", "camera.mov"}));
    EXPECT_EQ(layout.audioTracks, (std::vector<std::string>{"camera.mov", ""}));
    // The union of both pictures, from the origin.
    EXPECT_EQ(layout.canvas.at("width"), "320");
    EXPECT_EQ(layout.canvas.at("height"), "240");
    EXPECT_EQ(layout.audioMixer, (std::map<std::string, std::string>{
                                     {"sampleRate", "44100"}, {"bitDepth", "32"}, {"numChannels", "2"}}));
}

// With system audio loaded no empty tracks are made; both system-audio files load, in their order,
// between the screen and the camera.
TEST_F(LumRecTest, BothSystemAudioFilesLoadInOrderAndNeedNoEmptyTracks) {
    bundle.screen(320, 200);
    bundle.systemAudio("audiotrack0.mov");
    bundle.systemAudio("audiotrack0.wav");
    bundle.camera(160, 120, true);
    Conversion const c = convertFromWorker(bundle, {});
    ASSERT_FALSE(c.error);
    EXPECT_EQ(c.result, "");
    Layout const layout = layoutOf(bundle);
    EXPECT_EQ(layout.sources,
              (std::vector<std::string>{"screen.mov", "audiotrack0.wav", "audiotrack0.mov", "camera.mov"}));
    EXPECT_EQ(layout.audioTracks,
              (std::vector<std::string>{"audiotrack0.wav", "audiotrack0.mov", "camera.mov"}));
    EXPECT_EQ(layout.visualTracks, (std::vector<std::string>{"screen.mov", "camera.mov"}));
}

// Without the bundling flag the microphone's sound gets no empty track either.
TEST_F(LumRecTest, WithoutBundlingNoEmptyTrackFollows) {
    bundle.screen(320, 200);
    bundle.camera(160, 120, true);
    Flags flags;
    flags.shouldBundleCameraAndMic = false;
    Conversion const c = convertFromWorker(bundle, flags);
    ASSERT_FALSE(c.error);
    EXPECT_EQ(layoutOf(bundle).audioTracks, (std::vector<std::string>{"camera.mov"}));
}

struct MissingCase {
    char const* name;
    bool cameraPresent;
    char const* width;
    char const* height;
    std::vector<std::string> visualTracks;
};

class MissingScreenTest : public LumRecTest, public testing::WithParamInterface<MissingCase> {};

// A screen movie that should be there and is not: the warning, and a project of what there is.
TEST_P(MissingScreenTest, GivesTheWarningAndWritesTheRest) {
    MissingCase const& m = GetParam();
    if (m.cameraPresent)
        bundle.camera(160, 120, false);
    Flags flags;
    flags.hasCameraMovFile = m.cameraPresent;
    Conversion const c = convertFromWorker(bundle, flags);
    ASSERT_FALSE(c.error);
    EXPECT_EQ(c.result, kWarning);
    Layout const layout = layoutOf(bundle);
    EXPECT_EQ(layout.visualTracks, m.visualTracks);
    EXPECT_EQ(layout.canvas.at("width"), m.width);
    EXPECT_EQ(layout.canvas.at("height"), m.height);
}

INSTANTIATE_TEST_SUITE_P(Bundles, MissingScreenTest,
                         testing::Values(MissingCase{"WithCamera", true, "160", "120", {"camera.mov"}},
                                         MissingCase{"Alone", false, "0", "0", {}}),
                         [](testing::TestParamInfo<MissingCase> const& info) { return info.param.name; });

TEST_F(LumRecTest, AMissingCameraMovieGivesTheWarning) {
    bundle.screen(320, 200);
    Conversion const c = convertFromWorker(bundle, {});
    ASSERT_FALSE(c.error);
    EXPECT_EQ(c.result, kWarning);
    EXPECT_EQ(layoutOf(bundle).visualTracks, (std::vector<std::string>{"screen.mov"}));
}

// A camera file that is no movie: its load fails, the rest is written with the warning.
TEST_F(LumRecTest, AnUnreadableCameraMovieGivesTheWarning) {
    bundle.screen(320, 200);
    VtMediaLibTest::writeText(bundle.file("camera.mov"), "not a movie");
    Conversion const c = convertFromWorker(bundle, {});
    ASSERT_FALSE(c.error);
    EXPECT_EQ(c.result, kWarning);
    EXPECT_EQ(layoutOf(bundle).sources, (std::vector<std::string>{"screen.mov"}));
}

// A system-audio file that cannot be read: the warning, and the microphone's sound is followed by an
// empty track as when there is no system audio.
TEST_F(LumRecTest, AnUnreadableSystemAudioFileGivesTheWarning) {
    bundle.screen(320, 200);
    VtMediaLibTest::writeText(bundle.file("audiotrack0.wav"), "not a sound");
    bundle.camera(160, 120, true);
    Conversion const c = convertFromWorker(bundle, {});
    ASSERT_FALSE(c.error);
    EXPECT_EQ(c.result, kWarning);
    Layout const layout = layoutOf(bundle);
    EXPECT_EQ(layout.sources, (std::vector<std::string>{"screen.mov", "camera.mov"}));
    EXPECT_EQ(layout.audioTracks, (std::vector<std::string>{"camera.mov", ""}));
}

// A document that cannot be written is an error the caller sees on its own thread, not a success.
TEST_F(LumRecTest, AProjectFileThatCannotBeWrittenIsReported) {
    bundle.screen(320, 200);
    fs::create_directory(bundle.dir() / "project.xml");
    Conversion const c = convertFromWorker(bundle, {});
    ASSERT_TRUE(c.error);
    try {
        std::rethrow_exception(c.error);
    } catch (VtMediaLib::IOException const& e) {
        EXPECT_NE(std::string(e.what()).find("project.xml"), std::string::npos) << e.what();
    }
    // Still back in the folder that holds the bundle.
    EXPECT_TRUE(fs::equivalent(c.directoryAfter, bundle.folder.path()));
}

// No executor installed: the caller's thread converts.
TEST_F(LumRecTest, WithoutAnExecutorTheCallerConverts) {
    bundle.screen(320, 200);
    std::string const result = createProjectXML(bundle.name, bundle.folder.path().string(), "screen.mov",
                                                "camera.mov", true, false, false);
    EXPECT_EQ(result, "");
    EXPECT_EQ(layoutOf(bundle).visualTracks, (std::vector<std::string>{"screen.mov"}));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), bundle.folder.path()));
}

// A folder given relative to where the process was: the files are still found and the process ends
// in that folder.
TEST_F(LumRecTest, ARelativeFolderIsTakenFromWhereTheProcessWas) {
    bundle.screen(320, 200);
    fs::current_path(bundle.folder.path().parent_path());
    std::string const relative = bundle.folder.path().filename().string();
    std::string const result =
        createProjectXML(bundle.name, relative, "screen.mov", "camera.mov", true, false, false);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), bundle.folder.path()));
}

// An executor that drops the work unrun: the caller learns it instead of waiting for ever.
TEST_F(LumRecTest, WorkDroppedByTheExecutorEndsTheWait) {
    struct Dropping : MainThreadExecutor {
        bool isMainThread() const override { return false; }
        void post(std::function<void()> task) override { task = nullptr; }
    } dropping;
    MainThreadExecutor::install(&dropping);
    bundle.screen(320, 200);
    EXPECT_THROW(createProjectXML(bundle.name, bundle.folder.path().string(), "screen.mov", "camera.mov",
                                  true, false, false),
                 std::future_error);
    MainThreadExecutor::install(nullptr);
    EXPECT_FALSE(fs::exists(bundle.file("project.xml")));
}

TEST(MainThreadProjectXMLCreator, BundlePathsJoinTheFolderTheBundleAndTheFile) {
    EXPECT_EQ(MainThreadProjectXMLCreator::makeNSStringLumrecPath("/rec", "One.vtrec", "screen.mov"),
              "/rec/One.vtrec/screen.mov");
    EXPECT_EQ(MainThreadProjectXMLCreator::makeNSStringLumrecPath("/rec/", "One.vtrec", "screen.mov"),
              "/rec/One.vtrec/screen.mov");
}

TEST(TaskQueueExecutor, RunsPostedTasksOnlyOnItsOwnThread) {
    TaskQueueExecutor executor;
    EXPECT_TRUE(executor.isMainThread());
    std::thread::id ranOn;
    std::thread poster([&] {
        EXPECT_FALSE(executor.isMainThread());
        executor.post([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_THROW(executor.runPending(std::chrono::milliseconds(0)), std::logic_error);
    });
    poster.join();
    EXPECT_EQ(executor.runPending(std::chrono::milliseconds(0)), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(executor.runPending(std::chrono::milliseconds(1)), 0);
}

} // namespace
