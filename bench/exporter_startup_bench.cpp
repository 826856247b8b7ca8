// How long VtExporter takes, as a user runs it, from the process's start to the first frame handed
// to the encoder, for export_bench's project: a cuts-only 1080p timeline (two stretches of one
// four-second movie, the later one first) saved as a project document with MP4 settings beside it.
// The moment is the encoder's first-frame line in the diagnostics channel (VT_LOG=debug), read as
// the program writes it. Reported, as the median of the runs: "first_frame_s", the whole run
// "process_s", and "ffmpeg_version_s", the ffmpeg program starting and ending on the same FFmpeg
// libraries (`ffmpeg -version`): what loading those libraries costs on this machine right now.
#include "CutsOnlyProject.h"
#include "RunFigures.h"
#include "export/MCExporterSettings.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSeconds = 4;
constexpr char const* kFirstFrameLine = "first frame handed to the encoder";

// The movie, the project document and the settings file, written into the folder.
void writeProject(VtMediaLibTest::ScratchFolder const& folder) {
    auto const project = VtBench::cutsOnlyProject(folder.file("source.mp4"), kSeconds);
    std::ofstream document(folder.file("project.xml"), std::ios::trunc);
    project->toXML(document);
    if (!document)
        throw std::runtime_error("the project document was not written");
    if (!VtRenderLib::MCExporterSettings(1920, 1080).saveToFile(folder.file("settings.plist")))
        throw std::runtime_error("the settings file was not written");
}

struct Run {
    double firstFrameSeconds = -1;
    double processSeconds = -1;
};

// Runs the command with its standard error read line by line; the time the first line holding
// `marker` arrives, and the time the program ends. Negative times when it fails.
Run timed(std::string const& command, char const* marker) {
    Run run;
    auto const start = Clock::now();
    FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        if (run.firstFrameSeconds < 0 && marker != nullptr &&
            std::string(line).find(marker) != std::string::npos)
            run.firstFrameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    int const status = pclose(pipe);
    if (status == 0)
        run.processSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

using VtBench::median;

std::string quoted(std::string const& text) {
    return "'" + text + "'";
}

void BM_ExporterStartUp(benchmark::State& state) {
    VtMediaLibTest::ScratchFolder folder;
    writeProject(folder);
    std::filesystem::path const exporter =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "VtExporter";
    std::string const command =
        "VT_LOG=debug " + quoted(exporter.string()) + " -p " + quoted(folder.file("project.xml")) + " -s " +
        quoted(folder.file("settings.plist")) + " -o " + quoted(folder.file("exported.mp4"));
    std::vector<double> firstFrame, process, ffmpeg;
    for (auto _ : state) {
        // Interleaved, so that both see the same load.
        Run const ours = timed(command, kFirstFrameLine);
        if (ours.firstFrameSeconds < 0 || ours.processSeconds < 0) {
            state.SkipWithError("VtExporter failed or handed no frame to the encoder");
            return;
        }
        firstFrame.push_back(ours.firstFrameSeconds);
        process.push_back(ours.processSeconds);
        ffmpeg.push_back(timed("ffmpeg -hide_banner -version", nullptr).processSeconds);
    }
    state.counters["first_frame_s"] = median(firstFrame);
    state.counters["process_s"] = median(process);
    state.counters["ffmpeg_version_s"] = median(ffmpeg);
}

} // namespace

BENCHMARK(BM_ExporterStartUp)->Iterations(5)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
