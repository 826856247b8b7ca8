// The MP4 export pipeline against the ffmpeg command-line program doing the same job in the same
// run: a cuts-only 1080p timeline (two stretches of one movie, the later one first) encoded as
// H.264 with the same x264 preset, quantiser and key-frame interval, and AAC. Reported: seconds of
// each, the ratio ffmpeg / pipeline (goal: at least 0.8), and the PSNR of the luma of our pictures
// against ffmpeg's (goal: 45 dB or more), which shows what the way through RGB and back costs: the
// source's luma spans 0-255, which no RGB picture can carry back into video range.
#include "CutsOnlyProject.h"
#include "export/Exporter.h"
#include "export/MCExporterSettings.h"
#include "export/MCVideo.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace VtMediaLib;

constexpr int kSeconds = 4;

// The average PSNR of the luma of two movies' pictures, frame by frame, as the ffmpeg program's psnr
// filter measures it; 0 when it cannot be measured.
double lumaPsnr(std::string const& movie, std::string const& reference) {
    std::string const command = "ffmpeg -nostdin -hide_banner -loglevel info -i '" + movie + "' -i '" +
                                reference + "' -lavfi '[0:v][1:v]psnr' -f null - 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return 0;
    std::string printed;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        printed += buffer;
    pclose(pipe);
    std::size_t const at = printed.rfind(" y:");
    if (at == std::string::npos)
        return 0;
    // "inf" for identical pictures.
    return std::strtod(printed.c_str() + at + 3, nullptr);
}

void BM_Mp4PipelineAgainstFfmpeg(benchmark::State& state) {
    VtMediaLibTest::ScratchFolder folder;
    std::string movie = folder.file("source.mp4");
    auto project = VtBench::cutsOnlyProject(movie, kSeconds);
    auto settings = std::make_shared<VtRenderLib::MCExporterSettings>(1920, 1080);
    int const qp = VtRenderLib::MCVideo::quantiserForQuality(settings->quality);
    double pipelineSeconds = 0, ffmpegSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = settings->createExporter(project, nullptr)
                      ->doExportWithSettings(folder.file("pipeline.mp4"), "", settings);
        pipelineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok)
            state.SkipWithError("the pipeline failed");
        std::string command = "ffmpeg -loglevel error -y -i '" + movie + "' -filter_complex " +
                              "\"[0:v]trim=start=2:end=4,setpts=PTS-STARTPTS[v1];[0:v]trim=start=0:end=2,"
                              "setpts=PTS-STARTPTS[v2];"
                              "[0:a]atrim=start=2:end=4,asetpts=PTS-STARTPTS[a1];[0:a]atrim=start=0:end=2,"
                              "asetpts=PTS-STARTPTS[a2];"
                              "[v1][a1][v2][a2]concat=n=2:v=1:a=1[v][a]\" -map '[v]' -map '[a]' -c:v libx264 "
                              "-preset faster -qp " +
                              std::to_string(qp) + " -g " + std::to_string(settings->keyFrameRate) +
                              " -x264-params scenecut=0 -profile:v baseline -c:a aac '" +
                              folder.file("ffmpeg.mp4") + "'";
        start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ffmpeg failed");
        ffmpegSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pipeline_s"] = pipelineSeconds;
    state.counters["ffmpeg_s"] = ffmpegSeconds;
    state.counters["ratio"] = pipelineSeconds > 0 ? ffmpegSeconds / pipelineSeconds : 0;
    state.counters["psnr_y_dB"] = lumaPsnr(folder.file("pipeline.mp4"), folder.file("ffmpeg.mp4"));
}

} // namespace

BENCHMARK(BM_Mp4PipelineAgainstFfmpeg)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
