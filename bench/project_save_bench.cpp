// Saving projects: the project document of 2,000 and 10,000 real clips written and verified as a save
// writes it, back to back and as a user's saves come, seconds apart (budget 1 s at 10,000 clips);
// written as autosave writes it, against a bare write of the same document to a file ("x_bare",
// budget 1.5 at 2,000 clips; the autosave runs on the main thread, so its time is what it holds the
// interface up for, budget 16 ms); and the media copy stage copying 1 GiB against the `cp` program
// on the same file ("x_cp" is cp's time over ours, at least 0.9); and the autosave as the document
// runs it, on a thread of its own. The settled saves also count the pages the process took from the
// system for each ("faults"): a reading into memory an earlier one has let go takes next to none.
#include "editor/core/project/AutosaveWriter.h"
#include "editor/core/project/MediaCopyStage.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "support/EditorProject.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTracks = 5;
constexpr long long kClipTicks = 30;

struct BenchProject {
    explicit BenchProject(int clips) : count(clips) {
        p.addUnifiedMixer(kTracks);
        for (int i = 0; i < clips; ++i)
            p.placeOnUnified(VtTest::ClipKind::Video, i % kTracks, (i / kTracks) * kClipTicks, kClipTicks);
        package = scratch.path() / "Bench.vlproj";
        fs::create_directories(package);
    }
    int count;
    VtEditorTest::EditorProject p;
    VtMediaLibTest::ScratchFolder scratch;
    fs::path package;
};

BenchProject& benchProject(int clips) {
    static std::unique_ptr<BenchProject> project;
    if (!project || project->count != clips) {
        project.reset();
        project = std::make_unique<BenchProject>(clips);
    }
    return *project;
}

double seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_SaveProjectDocument(benchmark::State& state) {
    BenchProject& project = benchProject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (VtEditor::ProjectDocumentFile::writeOutXML(*project.p.zu, project.package.string(), false,
                                                       true) != 0)
            state.SkipWithError("the save failed");
    state.counters["clips"] = project.count;
    state.counters["bytes"] = double(fs::file_size(project.package / "project.xml"));
}
BENCHMARK(BM_SaveProjectDocument)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

std::size_t threadsOfProcess() {
    return std::size_t(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// The threads before any save: the reading threads of the saves are all that come and go.
std::size_t const kThreadsBeforeSaves = threadsOfProcess();

// The pages the process, all its threads together, has taken from the system so far.
long pageFaultsOfProcess() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Saves as a user makes them, seconds apart: each after the earlier save's reading thread has let its
// project go and ended. Back to back (above), a save's reading mostly starts while the last one's is
// still letting go, so that two readings' memory is in use at once; here each reads into the memory
// the one before it let go. A process's first save always reads into new memory, which the system
// hands over page by page (about a third of the reading at 10,000 clips).
void BM_SaveProjectDocumentSettled(benchmark::State& state) {
    BenchProject& project = benchProject(static_cast<int>(state.range(0)));
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A thread of the process that stays would hold this up for ever: then each save waits a
        // while and goes on.
        auto const giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (threadsOfProcess() > kThreadsBeforeSaves && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        long const faultsBefore = pageFaultsOfProcess();
        state.ResumeTiming();
        if (VtEditor::ProjectDocumentFile::writeOutXML(*project.p.zu, project.package.string(), false,
                                                       true) != 0)
            state.SkipWithError("the save failed");
        state.PauseTiming();
        faults += pageFaultsOfProcess() - faultsBefore;
        state.ResumeTiming();
    }
    state.counters["clips"] = project.count;
    state.counters["faults"] = double(faults) / double(state.iterations());
}
BENCHMARK(BM_SaveProjectDocumentSettled)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutosaveAgainstBareWrite(benchmark::State& state) {
    BenchProject& project = benchProject(static_cast<int>(state.range(0)));
    double autosave = 0;
    double bare = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        if (VtEditor::ProjectDocumentFile::writeOutXML(*project.p.zu, project.package.string(), true,
                                                       false) != 0)
            state.SkipWithError("the autosave failed");
        auto const middle = std::chrono::steady_clock::now();
        {
            std::ofstream out(project.package / "bare.xml", std::ios::trunc | std::ios::binary);
            VtMediaLib::XMLOptions options(out);
            options.setRelativePath(project.package.string());
            project.p.zu->toXML(options, 0, std::string());
        }
        auto const end = std::chrono::steady_clock::now();
        autosave += seconds(middle - start);
        bare += seconds(end - middle);
    }
    state.counters["clips"] = project.count;
    state.counters["autosave_ms"] = autosave / double(state.iterations()) * 1000.0;
    state.counters["bare_ms"] = bare / double(state.iterations()) * 1000.0;
    state.counters["x_bare"] = bare > 0 ? autosave / bare : 0;
}
BENCHMARK(BM_AutosaveAgainstBareWrite)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The autosave as the document runs it: on the autosave writer's thread. "start_ms" is what the tick
// holds the interface up for; "edit_wait_ms" what an edit made at once waits for (the writer lets the
// project go within a few kilobytes of the document and begins it again after the edit; the budget is
// 16 ms); "read_ms" what a painting view's read lock waits for meanwhile.
void BM_AutosaveOnItsOwnThread(benchmark::State& state) {
    BenchProject& project = benchProject(static_cast<int>(state.range(0)));
    double start = 0;
    double editWait = 0;
    double read = 0;
    VtEditor::AutosaveWriter writer;
    for (auto _ : state) {
        auto const before = std::chrono::steady_clock::now();
        if (!writer.start(project.p.zu, project.package.string()))
            state.SkipWithError("the autosave did not start");
        auto const started = std::chrono::steady_clock::now();
        // Give the writer its read lock first, as a user's edit a moment later would find it.
        while (writer.writing() && std::chrono::steady_clock::now() - started < std::chrono::milliseconds(2))
            std::this_thread::yield();
        auto const reading = std::chrono::steady_clock::now();
        { VtMediaLib::ReadWriteMutex::ScopedReadLock const lock(project.p.zu->mutex()); }
        auto const editing = std::chrono::steady_clock::now();
        { VtMediaLib::ReadWriteMutex::ScopedWriteLock const lock(project.p.zu->mutex()); }
        auto const edited = std::chrono::steady_clock::now();
        if (!writer.take() || writer.writing())
            state.SkipWithError("the autosave did not end");
        start += seconds(started - before);
        read += seconds(editing - reading);
        editWait += seconds(edited - editing);
    }
    state.counters["clips"] = project.count;
    state.counters["start_ms"] = start / double(state.iterations()) * 1000.0;
    state.counters["read_ms"] = read / double(state.iterations()) * 1000.0;
    state.counters["edit_wait_ms"] = editWait / double(state.iterations()) * 1000.0;
}
BENCHMARK(BM_AutosaveOnItsOwnThread)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyStageAgainstCp(benchmark::State& state) {
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const source = scratch.path() / "source.bin";
    std::uint64_t const bytes = std::uint64_t(state.range(0)) << 20;
    {
        std::ofstream out(source, std::ios::binary);
        std::vector<char> block(1u << 20);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = char(i * 131 + 7);
        for (std::uint64_t written = 0; written < bytes; written += block.size())
            out.write(block.data(), std::streamsize(block.size()));
    }
    double ours = 0;
    double cp = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        if (VtEditor::MediaCopyStage::copyItem(source.string(), (scratch.path() / "ours.bin").string(), {}) !=
            0)
            state.SkipWithError("the copy failed");
        auto const middle = std::chrono::steady_clock::now();
        // cp followed by sync: our copy flushes its file to the disk before it reports success.
        std::string const command = "cp '" + source.string() + "' '" + (scratch.path() / "cp.bin").string() +
                                    "' && sync '" + (scratch.path() / "cp.bin").string() + "'";
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
        auto const end = std::chrono::steady_clock::now();
        ours += seconds(middle - start);
        cp += seconds(end - middle);
        fs::remove(scratch.path() / "ours.bin");
        fs::remove(scratch.path() / "cp.bin");
    }
    state.counters["MiB"] = double(state.range(0));
    state.counters["ours_s"] = ours / double(state.iterations());
    state.counters["cp_s"] = cp / double(state.iterations());
    state.counters["x_cp"] = ours > 0 ? cp / ours : 0;
}
BENCHMARK(BM_CopyStageAgainstCp)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
