// Many markers on a project's timeline: the save of a project with 3,000 markers and one with 10,000
// cuts, written and verified as a save writes them (budget 1 s each), and 3,000 markers made in one
// script statement, the scripting interface's make("markers", ...) as the bus hands it over, on a
// project without markers and on one that holds 3,000 already (budget 1 s). The statement's time is
// what it holds the main thread up for. Beside them, what a look at the tree after any change (a save
// among them) costs for 3,000 markers: each marker found again by its path.
#include "actionlib/ZuProject.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/qt/scripting/AppleScriptMarker.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "fixtures/MediaFixtures.h"
#include "support/EditorProject.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kMarkers = 3000;
constexpr long long kMarkerTicks = 30;

struct Saved {
    VtEditorTest::EditorProject project;
    VtMediaLibTest::ScratchFolder scratch;
    fs::path package = scratch.path() / "Bench.vlproj";
    Saved() { fs::create_directories(package); }
};

void save(benchmark::State& state, Saved& saved) {
    for (auto _ : state)
        if (VtEditor::ProjectDocumentFile::writeOutXML(*saved.project.zu, saved.package.string(), false,
                                                       true) != 0)
            state.SkipWithError("the save failed");
    state.counters["bytes"] = double(fs::file_size(saved.package / "project.xml"));
}

void BM_SaveProjectOf3000Markers(benchmark::State& state) {
    Saved saved;
    saved.project.addUnifiedMixer(1);
    saved.project.placeOnUnified(VtTest::ClipKind::Image, 0, 0, kMarkers * kMarkerTicks);
    for (int i = 0; i < kMarkers; ++i)
        saved.project.addMarker(i * kMarkerTicks, "Marker " + std::to_string(i));
    save(state, saved);
    state.counters["markers"] = double(saved.project.markerTicks().size());
}
BENCHMARK(BM_SaveProjectOf3000Markers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveProjectOf10000Cuts(benchmark::State& state) {
    Saved saved;
    saved.project.addUnifiedMixer(1);
    for (int i = 0; i < 10000; ++i)
        saved.project.placeOnUnified(VtTest::ClipKind::Video, 0, i * kMarkerTicks, kMarkerTicks);
    save(state, saved);
}
BENCHMARK(BM_SaveProjectOf10000Cuts)->Unit(benchmark::kMillisecond)->Iterations(3);

// `held` markers there before, at odd ticks; the statement makes 3,000 at even ones.
void BM_Make3000MarkersInOneStatement(benchmark::State& state) {
    int const held = static_cast<int>(state.range(0));
    QVariantList statement;
    for (int i = 0; i < kMarkers; ++i)
        statement.push_back(QVariantMap{{"time", double(i * 2 * kMarkerTicks)}, {"name", QString("made")}});
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<VtEditorTest::EditorProject>();
        project->addUnifiedMixer(1);
        for (int i = 0; i < held; ++i)
            project->addMarker(i * 2 * kMarkerTicks + 1, "held");
        auto scriptable = VtEditor::AppleScriptProject::create(project->zu, nullptr);
        state.ResumeTiming();
        QVariant const paths = scriptable->markerManager().make(statement);
        state.PauseTiming();
        if (project->markerTicks().size() != std::size_t(held + kMarkers))
            state.SkipWithError("the markers were not made");
        scriptable.reset();
        project.reset();
        state.ResumeTiming();
    }
    state.counters["held"] = held;
}
BENCHMARK(BM_Make3000MarkersInOneStatement)
    ->Arg(0)
    ->Arg(kMarkers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// What a look at the tree does for each marker after a change (a save marks the project saved): the
// marker found again by its path, for every one of 3,000.
void BM_ResolveEveryMarkerOf3000(benchmark::State& state) {
    VtEditorTest::EditorProject project;
    project.addUnifiedMixer(1);
    for (int i = 0; i < kMarkers; ++i)
        project.addMarker(i * kMarkerTicks, "held");
    auto const scriptable = VtEditor::AppleScriptProject::create(project.zu, nullptr);
    QStringList paths;
    for (auto const& marker : scriptable->markerManager().markers())
        paths << marker->objectPath();
    for (auto _ : state)
        for (QString const& path : paths)
            if (!VtEditor::AppleScriptBus::resolve(path)) {
                state.SkipWithError("a marker was not found");
                return;
            }
    state.counters["markers"] = double(paths.size());
}
BENCHMARK(BM_ResolveEveryMarkerOf3000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
