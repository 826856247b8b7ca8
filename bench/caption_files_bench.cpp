// Writing and reading caption files of 5,000 cues (SRT and SAMI) through the caption library,
// against the same bytes written and read whole as a baseline in the same run.
#include "capscribe/CapscribeFactory.h"
#include "capscribe/ICaptionApp.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace CapscribeNS;

// Stands in for the application while reading. The count is overwritten by each list handed over,
// not added up, so readCaptions can compare it with 5,000 after every pass without resetting it.
struct Sink : ICaptionApp {
    int selectLanguage(std::vector<std::string>, bool&) override { return 0; }
    bool handleSpec(CAPTION_SPEC&) override { return true; }
    bool handleList(std::vector<CAPTION_POINT>& given, int) override {
        count = given.size();
        return true;
    }
    bool handleWrite(std::string&) override { return false; }
    std::size_t count = 0;
};

std::vector<CAPTION_POINT> const& cues() {
    static std::vector<CAPTION_POINT> const points = [] {
        std::vector<CAPTION_POINT> p(5000);
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Cues never overlap: cue 1 runs from 2000 to 3900 and cue 2 starts at 4000.
            p[i].start = static_cast<std::int64_t>(i) * 2000;
            p[i].duration = 1900;
            // Each text has a line break, a two-byte UTF-8 letter and the markup characters &, <
            // and >, so the writers and readers meet more than plain ASCII.
            p[i].text = "Caption number " + std::to_string(i) + "\nsecond line with Caf\xC3\xA9 & <more>";
            p[i].language = "en-US";
        }
        return p;
    }();
    return points;
}

// The process id keeps two runs at the same time apart. Within one run the .srt benchmarks share a
// path, so each removes its file when done.
std::string path(char const* extension) {
    return (std::filesystem::temp_directory_path() /
            ("caption_bench_" + std::to_string(getpid()) + extension))
        .string();
}

void writeCaptions(benchmark::State& state, char const* extension) {
    std::string const file = path(extension);
    CapscribeFactory factory(nullptr);
    for (auto _ : state)
        if (factory.writeFile(file, cues(), factory.getDefaultSpec()) != CS_OK)
            state.SkipWithError("write failed");
    std::filesystem::remove(file);
}

void readCaptions(benchmark::State& state, char const* extension) {
    std::string const file = path(extension);
    Sink sink;
    CapscribeFactory factory(&sink);
    // Written once before the loop, so only reading is timed.
    factory.writeFile(file, cues(), factory.getDefaultSpec());
    for (auto _ : state)
        if (factory.readFile(file) != CS_OK || sink.count != cues().size())
            state.SkipWithError("read failed");
    std::filesystem::remove(file);
}

// The baseline: the file's bytes written (beside, renamed in) and read whole.
void copyBytes(benchmark::State& state) {
    std::string const file = path(".srt");
    CapscribeFactory(nullptr).writeFile(file, cues(), CAPTION_SPEC());
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::string const whole = bytes.str();
    for (auto _ : state) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the rename.
        std::ofstream(file + ".tmp", std::ios::binary) << whole;
        std::filesystem::rename(file + ".tmp", file);
        std::stringstream back;
        back << std::ifstream(file, std::ios::binary).rdbuf();
        benchmark::DoNotOptimize(back.str().size());
    }
    std::filesystem::remove(file);
}

} // namespace

BENCHMARK(copyBytes)->Unit(benchmark::kMillisecond);
// The second argument only names the run, as in writeCaptions/srt; the third is the extension
// passed on to path().
BENCHMARK_CAPTURE(writeCaptions, srt, ".srt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeCaptions, sami, ".smi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readCaptions, srt, ".srt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readCaptions, sami, ".smi")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
