// The clips of a source by track index: an ordinary media file in order, a recording bundle by the
// roles of its files. Sources are loaded from movies and bundles written for the test.
#include "actionlib/SourceMediaIndexer.h"

#include "LumrecBundle.h"
#include "ZuProjectSupport.h"
#include "actionlib/LumrecStatsLoader.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/FileRepresentation.h"
#include "medialib/timeline/VisualMedia.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace ZuMediaLib;
using VtMediaLib::AudioMedia;
using VtMediaLib::VisualMedia;

// Indexes count separately for each kind of clip: the movie's one picture is visual 0 and its two
// sounds are audio 0 and 1. An index past the last clip gives null.
TEST(SourceMediaIndexerTest, AnOrdinaryMovieGivesItsClipsOfEachKindInOrder) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("two-sounds.mov");
    VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{}},
                               {VtMediaLibTest::AudioShape{}, VtMediaLibTest::AudioShape{}});
    ZuTest::ZuKinds p;
    std::shared_ptr<VtMediaLib::Source const> source;
    // The source is assigned through the captured reference, because loading happens inside the
    // edit and the tests need the source after it.
    p.edit([&](InternalZuProject& zu) { source = zu.loadSource(path); });
    ASSERT_NE(source, nullptr);

    auto const video = SourceMediaIndexer::mediaOnTrackIndex<VisualMedia const>(source, 0);
    ASSERT_NE(video, nullptr);
    // Compares the clip objects, so the indexer must return the source's own clip.
    EXPECT_EQ(video, *source->mediaBegin<VisualMedia const>());
    EXPECT_EQ(SourceMediaIndexer::mediaOnTrackIndex<VisualMedia const>(source, 1), nullptr);

    auto const first = SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(source, 0);
    auto const second = SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(source, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, *source->mediaBegin<AudioMedia const>());
    EXPECT_EQ(SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(source, 2), nullptr);
}

namespace {

// A source loaded from a recording bundle laid out by `build`, through the bundle's statistics
// loader as the editor loads one.
std::shared_ptr<VtMediaLib::Source const> bundleSource(ZuTest::ZuKinds& p, ZuTest::Bundle& bundle) {
    // Static because its address is handed over for registration and nothing here takes it back:
    // the loader has to outlive this call.
    static VtMediaLib::LumrecStatsLoader loader;
    VtMediaLib::MediaFileStats::addStatsLoader(&loader);
    // The bundle must be on disk before the source is loaded, since loading goes by its path.
    bundle.save();
    std::shared_ptr<VtMediaLib::Source const> source;
    p.edit([&](InternalZuProject& zu) { source = zu.loadSource(bundle.path); });
    return source;
}

// The file a clip of a bundle source plays, or "" for no clip.
std::string fileOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (!clip)
        return "";
    // Stays "?" for a clip of neither file kind, so it shows up in a comparison instead of passing
    // for no clip, which is "".
    std::string path = "?";
    if (auto const* file = dynamic_cast<VtMediaLib::FileRepresentation const*>(clip.get()))
        path = file->fileName();
    else if (auto const* sound = dynamic_cast<VtMediaLib::AMFile const*>(clip.get()))
        path = sound->fileName();
    return std::filesystem::path(path).filename().string();
}

// The flags say what to put into the bundle; visual and audio hold the file name expected at
// indexes 0 to 2, with "" where no clip is expected.
struct BundleCase {
    char const* name;
    bool screen;
    bool camera;        // with its microphone sound
    bool cameraPicture; // false: the camera movie holds the microphone only
    bool systemAudio;
    char const* visual[3];
    char const* audio[3];
};

class SourceMediaIndexerBundle : public ::testing::TestWithParam<BundleCase> {};

} // namespace

TEST_P(SourceMediaIndexerBundle, GivesEachTrackIndexItsRole) {
    BundleCase const& c = GetParam();
    ZuTest::Bundle bundle;
    if (c.screen)
        bundle.addMovie("screen.mov", 0, 0, 30);
    if (c.camera) {
        // Left empty when the camera has no picture, so camera.mov is then written with its sound
        // alone.
        std::vector<VtMediaLibTest::VideoShape> video;
        if (c.cameraPicture)
            video.push_back(VtMediaLibTest::VideoShape{30, 32, 24, ZuTest::kFps, "libx264"});
        VtMediaLibTest::writeMedia(bundle.file("camera.mov"), video,
                                   {VtMediaLibTest::AudioShape{22050, 22050, 1, "pcm_s16le"}});
        // With a picture the movie is laid twice at the same place, once with true for the picture
        // and once with false for the sound. Without one, this single call passes false and lays
        // only the sound.
        bundle.lay(bundle.file("camera.mov"), 1, 0, c.cameraPicture);
        if (c.cameraPicture)
            bundle.lay(bundle.file("camera.mov"), 1, 0, false);
    }
    if (c.systemAudio)
        bundle.addSound("audiotrack0.wav", 0, 0);

    ZuTest::ZuKinds p;
    auto const source = bundleSource(p, bundle);
    ASSERT_NE(source, nullptr);
    // Index 2 lies beyond the roles used in these rows and must give no clip, for pictures and
    // sounds alike.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fileOf(SourceMediaIndexer::mediaOnTrackIndex<VisualMedia const>(source, i)), c.visual[i])
            << "visual " << i;
        EXPECT_EQ(fileOf(SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(source, i)), c.audio[i])
            << "audio " << i;
    }
}

// An index names a role and is not a running count. A lone camera has its sound at audio 1 with
// audio 0 empty, while the same file next to a screen movie and without a picture gives audio 0.
// The last argument uses each row's name as the test name, so names may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Roles, SourceMediaIndexerBundle,
    ::testing::Values(
        BundleCase{"ScreenCameraAndSystemAudio",
                   true,
                   true,
                   true,
                   true,
                   {"screen.mov", "camera.mov", ""},
                   {"audiotrack0.wav", "camera.mov", ""}},
        // No system audio: the camera's sound is audio 0 only when nothing marks a full recording.
        BundleCase{"OnlyACamera", false, true, true, false, {"camera.mov", "", ""}, {"", "camera.mov", ""}},
        BundleCase{"ScreenAndAMicrophoneWithoutCameraPicture",
                   true,
                   true,
                   false,
                   false,
                   {"screen.mov", "", ""},
                   {"camera.mov", "", ""}},
        BundleCase{"ScreenAndSystemAudio",
                   true,
                   false,
                   false,
                   true,
                   {"screen.mov", "", ""},
                   {"audiotrack0.wav", "", ""}}),
    [](testing::TestParamInfo<BundleCase> const& info) { return info.param.name; });
