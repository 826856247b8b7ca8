// A project built in code, saved, produced by VtExporter through the export runner, and the movie
// read back with FFmpeg.
#include "ExportedMovie.h"
#include "FFmpegReadback.h"
#include "RunnerExport.h"
#include "export/Exporter.h"
#include "export/ExporterCrashHandler.h"
#include "export/MCExporterSettings.h"
#include "export/QTExporterSettings.h"
#include "export/QTVtExporterRunner.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"
#include "support/RealClipKinds.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace VtRenderLib;

namespace {

struct Streams {
    std::string video, audio;
    long long videoFrames = 0;
};

Streams streamsOf(std::string const& path) {
    Streams s;
    std::optional<VtMovieReadback::MovieFile> movie;
    try {
        movie.emplace(path, nullptr, false);
    } catch (std::runtime_error const&) {
        return s; // no streams: the checks on them fail
    }
    AVFormatContext* format = movie->format();
    avformat_find_stream_info(format, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO)
            s.video = avcodec_get_name(par->codec_id);
        if (par->codec_type == AVMEDIA_TYPE_AUDIO)
            s.audio = avcodec_get_name(par->codec_id);
    }
    movie->eachPacket([&](AVPacket& packet) {
        if (format->streams[packet.stream_index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            ++s.videoFrames;
    });
    return s;
}

// The sound of a movie on the audio track, and on the generic mixer's tracks (the ones a frame is
// drawn from) the movie's pictures turned red by an effect, a callout over them for a while and a
// blue caption box below.
void buildProject(VtTest::RealKindsProject& project) {
    using namespace VtMediaLib;
    project.placeMovieWithSound(0, 0, 45, 0);
    auto const movie = project.placeOn(VtTest::TrackFamily::Generic, VtTest::ClipKind::Video, 0, 0, 45, 0);
    auto const red = std::make_shared<GenericEffect>(EffectDef::colorizeEffectName,
                                                     std::weak_ptr<ThreadSafe const>(project.project));
    for (auto const& [name, value] :
         {std::pair<std::string, double>{EffectDef::colorize_amountParameterName, 1.0},
          {EffectDef::colorize_colorParameterRedComponent, 1.0},
          {EffectDef::colorize_colorParameterGreenComponent, 0.0},
          {EffectDef::colorize_colorParameterBlueComponent, 0.0}}) {
        auto const parameter = std::dynamic_pointer_cast<Parameter<double>>(red->parameterWithName(name));
        ASSERT_NE(parameter, nullptr) << name;
        parameter->changeKeyFrame(parameter->firstKeyFrameTime(), value);
    }
    ASSERT_TRUE(
        project.execute(AddEffectCmd::create(std::dynamic_pointer_cast<Effectable const>(movie), red)));
    // A green ellipse of 60 x 40 canvas pixels around the canvas's centre, its tail inside it.
    auto const lock = std::weak_ptr<ThreadSafe const>(project.project);
    refcount_ptr<VectorNode> const bubble(VectorNode::create(lock, "speech-bubble-object", ""));
    for (auto const& [name, value] : {std::pair<char const*, double>{"fill-red", 0.0},
                                      {"fill-green", 1.0},
                                      {"fill-blue", 0.0},
                                      {"fill-opacity", 1.0},
                                      {"stroke-red", 0.0},
                                      {"stroke-green", 1.0},
                                      {"stroke-blue", 0.0},
                                      {"stroke-opacity", 1.0},
                                      {"stroke-width", 1.0},
                                      {"point-x", 0.0},
                                      {"point-y", 0.0}})
        bubble->addValue<double>(lock, name, value);
    VectorNode* ellipse = VectorNode::create(lock, "ellipse", bubble.get());
    for (auto const& [name, value] : {std::pair<char const*, double>{"center-x", 0.0},
                                      {"center-y", 0.0},
                                      {"radius-x", 60.0},
                                      {"radius-y", 40.0}})
        ellipse->addValue<double>(lock, name, value);
    std::shared_ptr<Callout> const callout(Callout::create(Range<long long>(0, 20), lock));
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(bubble));
    auto const calloutTrack = project.track(VtTest::TrackFamily::Generic, 1);
    project.edit([&](CommandHandler& h) { h.addMedia(calloutTrack, callout, 10); });
    project.placeOn(VtTest::TrackFamily::Generic, VtTest::ClipKind::Caption, 2, 0, 45);
    project.edit([&](CommandHandler&) {
        std::const_pointer_cast<Attribute<Color>>(
            project.project->timeline()->captionAttributes()->backgroundColorAttr())
            ->setValue(Color(0, 0, 255, 255));
    });
}

// The 640 x 480 canvas is produced at 320 x 240: the movie's 64 x 48 pictures lie at (144, 108) to
// (176, 132), the callout's ellipse has radii of 30 and 20 pixels around the centre (160, 120), and
// the caption box spans (140, 194) to (180, 216).
void expectTheClipsPixels(std::string const& path) {
    using VtExporterTest::Rgb;
    std::vector<VtExporterTest::Picture> const pictures = VtExporterTest::decodePictures(path);
    ASSERT_EQ(pictures.size(), 45u);
    // The effect keeps the movie's brightness in its red: red well above green and blue.
    auto const red = [](Rgb const& c) { return c.r > 80 && c.r - c.g > 60 && c.r - c.b > 60; };
    auto const green = [](Rgb const& c) { return VtExporterTest::near(c, Rgb{0, 255, 0}); };
    auto const blue = [](Rgb const& c) { return c.b > 180 && c.r < 50 && c.g < 50; };
    auto const black = [](Rgb const& c) { return VtExporterTest::near(c, Rgb{0, 0, 0}, 24); };
    struct Probe {
        char const* what;
        int frame, x, y;
        std::function<bool(Rgb const&)> expected;
    };
    std::vector<Probe> const probes = {
        {"the colorized movie", 5, 165, 125, red},
        {"the colorized movie after the callout", 35, 165, 125, red},
        {"the callout over the movie", 20, 165, 125, green},
        {"the callout beside the movie", 20, 182, 120, green},
        {"the canvas before the callout", 5, 182, 120, black},
        {"the canvas after the callout", 32, 182, 120, black},
        {"the caption box's left", 5, 142, 196, blue},
        {"the caption box's right", 40, 177, 213, blue},
    };
    for (Probe const& p : probes) {
        Rgb const colour = pictures[std::size_t(p.frame)].at(p.x, p.y);
        EXPECT_TRUE(p.expected(colour)) << p.what << ": frame " << p.frame << " at " << p.x << ", " << p.y
                                        << " is " << VtExporterTest::describe(colour);
    }
}

} // namespace

TEST(EndToEndTest, TheRunnerProducesAProjectWithVtExporter) {
    VtMediaLibTest::ScratchFolder folder;
    VtTest::RealKindsProject project;
    buildProject(project);
    struct Case {
        char const* file;
        std::shared_ptr<ExporterSettings const> settings;
        char const* audio;
    };
    auto video =
        makeCompressionSettings(VideoCompressionSettings{fourCharCode("avc1"), 24, 800, 800, 30, 30});
    auto audio = makeCompressionSettings(AudioCompressionSettings{});
    std::vector<Case> cases = {
        {"movie.mp4", std::make_shared<MCExporterSettings>(320, 240), "aac"},
        {"movie.mov", std::make_shared<QTExporterSettings>(320, 240, video, audio, nullptr), "aac"}};
    for (auto const& c : cases) {
        VtExporterTest::RunnerHandlers handlers;
        std::string output = folder.file(c.file);
        int const status = VtExporterTest::exportThroughRunner(project.project, output, c.settings, handlers);
        ASSERT_TRUE(handlers.done) << c.file;
        EXPECT_EQ(status, QTVtExporterRunner::kSucceeded) << c.file;
        EXPECT_EQ(handlers.crashes, 0);
        EXPECT_TRUE(std::is_sorted(handlers.progress.begin(), handlers.progress.end())) << c.file;
        EXPECT_EQ(handlers.progress.back(), 1.0);
        Streams streams = streamsOf(output);
        EXPECT_EQ(streams.video, "h264") << c.file;
        EXPECT_EQ(streams.audio, c.audio) << c.file;
        EXPECT_EQ(streams.videoFrames, 45) << c.file;
        if (std::string(c.file) == "movie.mp4")
            expectTheClipsPixels(output);
    }
}
