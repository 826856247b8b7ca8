// Frames that are exactly one movie picture go from the decoder to the encoder without being drawn,
// in the MP4 pipeline and in the QuickTime pipeline where its codec takes YUV: real projects exported
// through the real render graph both ways (pictures passed through where they may be, and every
// frame drawn) must give the same movie to the eye, frame for frame, with the same times and the
// same sound.
#include "ClipEdits.h"
#include "FFmpegReadback.h"
#include "MovieFacts.h"
#include "export/MCExporterSettings.h"
#include "export/POExporter.h"
#include "export/POMainConceptExporter.h"
#include "export/QTExporterSettings.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/RealClipKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

using namespace VtRenderLib;
using VtTest::ClipKind;

namespace {

// The fixture's movies are 64 x 48: the canvas takes their size, so that a plain clip fills it.
constexpr float kCanvasWidth = 64;
constexpr float kCanvasHeight = 48;
// The render graph draws the generic mixer's tracks.
constexpr VtTest::TrackFamily kTracks = VtTest::TrackFamily::Generic;

struct Export {
    VtExportTest::MovieFacts facts;
    std::int64_t passedThrough = 0;
};

// The pipeline and, for QuickTime movies, the track's codec.
struct Pipeline {
    char const* name;
    OSType codec; // 0: the MP4 pipeline
    bool takesYuv;
    // The least PSNR of any frame against the drawn export. Over 45 dB where the encoder codes every
    // frame at the same quantiser; the QuickTime H.264 codec rates each frame by its content
    // (constant quality, frame types chosen on the way), so two encodes of nearly the same pictures
    // may code a frame at different quantisers: its frames stay over 45 dB on average.
    double leastPsnr;
};

constexpr Pipeline kPipelines[] = {
    {"MP4", 0, true, 45},
    {"QuickTimeH264", fourCharCode("avc1"), true, 40},
    {"QuickTimeMpeg4", fourCharCode("mp4v"), true, 45},
    {"QuickTimeAnimation", fourCharCode("rle "), false, 45},
};

// A movie's picture, not a plain fill: the fixture's test pattern spans dark and bright.
bool showsAPicture(std::vector<std::uint8_t> const& bgra) {
    auto const [low, high] = std::minmax_element(bgra.begin(), bgra.end());
    return *high - *low > 100;
}

struct PassThroughFixture : ::testing::TestWithParam<Pipeline> {
    // Each export gets a project of its own, laid out by `layout`: a project exported once keeps
    // state in its sound that changes what a second export of it hears.
    void makeProject() {
        // One at a time: each installs the recordings' side-data loader for its life.
        project.reset();
        project = std::make_unique<VtTest::RealKindsProject>();
        project->edit([](VtMediaLib::CommandHandler& h) {
            auto const timeline = h.timeline();
            h.setAttributeValue(timeline->attributeWidth(), kCanvasWidth);
            h.setAttributeValue(timeline->attributeHeight(), kCanvasHeight);
            h.setAttributeValue(timeline->visualMixer()->attributeWidth(), kCanvasWidth);
            h.setAttributeValue(timeline->visualMixer()->attributeHeight(), kCanvasHeight);
        });
        layout();
    }

    Export exportProject(std::string const& name, bool drawEveryFrame) {
        return exportProjectTo(folder.file(name + (GetParam().codec == 0 ? ".mp4" : ".mov")), drawEveryFrame);
    }

    Export exportProjectTo(std::string const& path, bool drawEveryFrame) {
        makeProject();
        if (GetParam().codec == 0) {
            auto settings = std::make_shared<MCExporterSettings>(int(kCanvasWidth), int(kCanvasHeight));
            settings->quality = 80;
            auto exporter = POMainConceptExporter::create(project->project, nullptr);
            exporter->setDrawsEveryFrame(drawEveryFrame);
            EXPECT_TRUE(exporter->doExportWithSettings(path, "", settings));
            return Export{VtExportTest::readMovie(path), exporter->passThroughFrames()};
        }
        // The finest quality the QuickTime codecs have, so that the comparison sees the pictures.
        auto const video =
            makeCompressionSettings(VideoCompressionSettings{GetParam().codec, 24, 1024, 1024, 30, 30});
        auto const audio = makeCompressionSettings(AudioCompressionSettings{});
        std::shared_ptr<QTExporterSettings const> const settings = std::make_shared<QTExporterSettings>(
            int(kCanvasWidth), int(kCanvasHeight), video, audio, nullptr);
        auto const exporter = POExporter::create(project->project, nullptr);
        exporter->setDrawsEveryFrame(drawEveryFrame);
        EXPECT_TRUE(exporter->doExportWithSettings(path, "", settings));
        return Export{VtExportTest::readMovie(path), exporter->passThroughFrames()};
    }

    // Both ways give the same movie: frame count, times and sound alike, every picture within the
    // encoder's noise of the drawn one.
    void expectSameMovie(Export const& passed, Export const& drawn) {
        ASSERT_EQ(passed.facts.frames.size(), drawn.facts.frames.size());
        ASSERT_FALSE(drawn.facts.frames.empty());
        EXPECT_TRUE(showsAPicture(drawn.facts.frames.front().bgra));
        EXPECT_FALSE(drawn.facts.sound.empty());
        double sum = 0;
        for (std::size_t i = 0; i < drawn.facts.frames.size(); ++i) {
            EXPECT_DOUBLE_EQ(passed.facts.frames[i].seconds, drawn.facts.frames[i].seconds) << i;
            double const frame =
                VtMovieReadback::colourPsnr(passed.facts.frames[i].bgra, drawn.facts.frames[i].bgra);
            EXPECT_GT(frame, GetParam().leastPsnr) << "frame " << i;
            sum += frame;
        }
        EXPECT_GT(sum / double(drawn.facts.frames.size()), 45.0);
        EXPECT_EQ(passed.facts.colourMatrix, drawn.facts.colourMatrix);
        EXPECT_EQ(passed.facts.colourRange, drawn.facts.colourRange);
        ASSERT_EQ(passed.facts.sound.size(), drawn.facts.sound.size());
        EXPECT_EQ(passed.facts.sound, drawn.facts.sound);
    }

    // Sound heard in the mix, and on the audio mixer too, where the exporter looks for whether the
    // project has sound at all.
    void addSound(long long start, long long duration) {
        project->placeOn(kTracks, ClipKind::Audio, 2, start, duration, 0);
        project->place(ClipKind::Audio, 0, start, duration, 0);
    }

    void setOpacityFadeIn(std::shared_ptr<VtMediaLib::Media> const& media, long long length) {
        VtRenderLibTest::setOpacityFadeIn(*project, media, length);
    }

    void setScale(std::shared_ptr<VtMediaLib::Media> const& media, double scale) {
        VtRenderLibTest::setScale(*project, media, scale);
    }

    void layOutCompositedStretches();
    // Whether an export of those stretches passed the plain parts through.
    static bool passesThePlainParts(std::int64_t frames);

    VtMediaLibTest::ScratchFolder folder;
    std::function<void()> layout;
    std::unique_ptr<VtTest::RealKindsProject> project;
};

} // namespace

TEST_P(PassThroughFixture, ACutsOnlyTimelineIsPassedThroughWholeAndLooksAsDrawn) {
    layout = [&] {
        project->placeOn(kTracks, ClipKind::Unified, 0, 0, 40, 0);
        project->placeOn(kTracks, ClipKind::Video, 0, 40, 40, 60);
        project->placeOn(kTracks, ClipKind::Video, 0, 80, 40, 10);
        addSound(0, 120);
    };

    Export const passed = exportProject("passed", false);
    Export const drawn = exportProject("drawn", true);
    ASSERT_EQ(passed.facts.frames.size(), 120u);
    // A codec of R, G, B frames gets every frame drawn.
    EXPECT_EQ(passed.passedThrough, GetParam().takesYuv ? 120 : 0);
    EXPECT_EQ(drawn.passedThrough, 0);
    if (GetParam().takesYuv)
        EXPECT_EQ(passed.facts.colourMatrix, "smpte170m");
    expectSameMovie(passed, drawn);
}

// Plain stretches between a callout, an opacity fade, a scaled clip, a screen recording with its
// cursor and a transition. The plain parts: 50 frames of the first clip, the faded clip after its
// fade, the last after the transition; nothing of the scaled clip or the recording.
void PassThroughFixture::layOutCompositedStretches() {
    project->placeOn(kTracks, ClipKind::Unified, 0, 0, 60, 0);
    project->placeOn(kTracks, ClipKind::Callout, 1, 20, 10);
    auto const faded = project->placeOn(kTracks, ClipKind::Video, 0, 60, 60, 30);
    setOpacityFadeIn(faded, 15);
    auto const scaled = project->placeOn(kTracks, ClipKind::Video, 0, 120, 30, 0);
    setScale(scaled, 0.5);
    project->placeOn(kTracks, ClipKind::ScreenRecording, 0, 150, 30, 0);
    project->placeOn(kTracks, ClipKind::Video, 0, 180, 60, 0);
    project->placeOn(kTracks, ClipKind::ImageTransition, 1, 180, 15);
    addSound(30, 90);
}

bool PassThroughFixture::passesThePlainParts(std::int64_t frames) {
    return frames >= 130 && frames <= 145;
}

TEST_P(PassThroughFixture, CompositedStretchesAreDrawnAndTheSwitchesShowNothing) {
    layout = [&] { layOutCompositedStretches(); };

    Export const passed = exportProject("passed", false);
    Export const drawn = exportProject("drawn", true);
    ASSERT_EQ(passed.facts.frames.size(), 240u);
    if (GetParam().takesYuv)
        EXPECT_TRUE(passesThePlainParts(passed.passedThrough)) << passed.passedThrough;
    else
        EXPECT_EQ(passed.passedThrough, 0);
    EXPECT_EQ(drawn.passedThrough, 0);
    expectSameMovie(passed, drawn);
}

// The MP4 pipeline builds the render graph of movie clips without a GL context, and loads the driver
// and makes the context at the first frame drawn. In a fresh process, which has no driver loaded and
// no driver limit asked, the drawn stretches (an opacity fade, a scaled clip) come out as drawn by a
// process whose context was made before its graph.
TEST_P(PassThroughFixture, AContextMadeAtTheFirstDrawnFrameDrawsAsOneMadeBeforeTheGraph) {
    if (GetParam().codec != 0)
        GTEST_SKIP() << "the QuickTime pipeline makes its context before its render graph";
    layout = [&] {
        project->placeOn(kTracks, ClipKind::Video, 0, 0, 40, 0);
        auto const faded = project->placeOn(kTracks, ClipKind::Video, 0, 40, 40, 30);
        setOpacityFadeIn(faded, 15);
        auto const scaled = project->placeOn(kTracks, ClipKind::Video, 0, 80, 30, 0);
        setScale(scaled, 0.5);
        project->placeOn(kTracks, ClipKind::Video, 0, 110, 40, 10);
        addSound(20, 90);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from its start: the first path set is the one both use.
    setenv("VT_TEST_FRESH_EXPORT", folder.file("fresh.mp4").c_str(), 0);
    std::string const path = std::getenv("VT_TEST_FRESH_EXPORT");
    auto const mesaLoaded = [] {
        std::ifstream maps("/proc/self/maps");
        std::string const mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
        return mapped.find("libEGL_mesa") != std::string::npos;
    };
    EXPECT_EXIT(
        {
            if (mesaLoaded())
                std::exit(2);
            std::int64_t const passed = exportProjectTo(path, false).passedThrough;
            if (!POMainConceptExporter::buildsWithoutGL(*project->project) || !mesaLoaded())
                std::exit(3);
            std::exit(passed >= 90 && passed <= 110 && !HasFailure() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    unsetenv("VT_TEST_FRESH_EXPORT");
    Export const drawn = exportProject("drawn", true);
    expectSameMovie(Export{VtExportTest::readMovie(path), 0}, drawn);
}

INSTANTIATE_TEST_SUITE_P(Pipelines, PassThroughFixture, ::testing::ValuesIn(kPipelines),
                         [](::testing::TestParamInfo<Pipeline> const& info) { return info.param.name; });
