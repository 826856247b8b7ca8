// A project built in code, saved, produced by VtExporter through the export runner, and the movie
// read back with FFmpeg.
#include "fixtures/MediaFixtures.h"
#include "renderlib/export/Exporter.h"
#include "renderlib/export/ExporterCrashHandler.h"
#include "renderlib/export/MCExporterSettings.h"
#include "renderlib/export/QTExporterSettings.h"
#include "renderlib/export/QTVtExporterRunner.h"
#include "support/RealClipKinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

using namespace VtRenderLib;

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "VtExporter_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct Handlers : ExporterProgressHandler, ExporterCrashHandler {
    std::vector<double> progress;
    bool done = false;
    int crashes = 0;
    void exporterProgressUpdate(bool isDone, double value, std::string const&) override {
        progress.push_back(value);
        done = done || isDone;
    }
    void exporterCrashUpdate() override { ++crashes; }
};

struct Streams {
    std::string video, audio;
    long long videoFrames = 0;
};

Streams streamsOf(std::string const& path) {
    Streams s;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return s;
    avformat_find_stream_info(format, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO)
            s.video = avcodec_get_name(par->codec_id);
        if (par->codec_type == AVMEDIA_TYPE_AUDIO)
            s.audio = avcodec_get_name(par->codec_id);
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        if (format->streams[packet->stream_index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            ++s.videoFrames;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return s;
}

} // namespace

TEST(EndToEndTest, TheRunnerProducesAProjectWithVtExporter) {
    application();
    VtMediaLibTest::ScratchFolder folder;
    VtTest::RealKindsProject project;
    project.placeMovieWithSound(0, 0, 45, 0);
    project.place(VtTest::ClipKind::Callout, 1, 10, 20);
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
        Handlers handlers;
        QTVtExporterRunner runner(project.project, VT_EXPORTER_PATH);
        std::string output = folder.file(c.file);
        runner.startExportWithSettings(output, c.settings, &handlers, &handlers);
        QElapsedTimer timer;
        timer.start();
        while (!handlers.done && timer.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(handlers.done) << c.file;
        EXPECT_EQ(runner.status(), QTVtExporterRunner::kSucceeded) << c.file;
        EXPECT_EQ(handlers.crashes, 0);
        EXPECT_TRUE(std::is_sorted(handlers.progress.begin(), handlers.progress.end())) << c.file;
        EXPECT_EQ(handlers.progress.back(), 1.0);
        Streams streams = streamsOf(output);
        EXPECT_EQ(streams.video, "h264") << c.file;
        EXPECT_EQ(streams.audio, c.audio) << c.file;
        EXPECT_EQ(streams.videoFrames, 45) << c.file;
    }
}
