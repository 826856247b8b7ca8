// Many markers in the real program: `Veltrano` started as a process on four cores under the benches'
// private X server and on a private session bus of its own, and a script there (GDBus, blocking
// calls) that makes 3,000 markers on an untitled project's timeline in one `make`, saves the project
// as a package, then saves it again. Beside each save a second connection pings the editor every
// few milliseconds: the longest of those answers is how long the save held the bus (and the window,
// whose thread answers the bus) up. Goals: the statement and each save under 1 s, the longest ping
// within a frame.
//
// Counters: "make_s" (the statement), "save_as_ms" (the first save, into a new package), "save_ms"
// (the saves after it, median), "ping_max_ms" (the longest ping during the saves), "markers" (as the
// project then lists them).
#include "ScriptedEditor.h"
#include "fixtures/MediaFixtures.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gio/gio.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMarkers = 3000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using Connection = VtBench::BusScript;

// The editor with its untitled project, on a bus of its own.
struct Editor {
    VtMediaLibTest::ScratchFolder scratch;
    VtBench::ScriptedEditor program{scratch.path()};
    std::unique_ptr<Connection> script = std::make_unique<Connection>(program.address());
    std::string project = VtBench::ScriptedEditor::firstProject(*script);

    ~Editor() { VtBench::ScriptedEditor::quit(*script, "scripted_markers_bench"); }
};

Editor* s_editor = nullptr;

// Runs the call while a connection of its own pings the editor: the call's milliseconds, and the
// longest ping into `longestPing`.
template <class Call> double timedBesidePings(Call const& call, double& longestPing) {
    std::atomic<bool> done{false};
    std::thread pinger([&] {
        Connection pings(s_editor->program.address());
        while (!done.load()) {
            longestPing = std::max(longestPing, pings.pingMs());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    Clock::time_point const start = Clock::now();
    call();
    double const ms = msSince(start);
    done = true;
    pinger.join();
    return ms;
}

void BM_ThreeThousandMarkersMadeAndSaved(benchmark::State& state) {
    Editor& editor = *s_editor;
    double makeS = 0;
    double saveAsMs = 0;
    std::vector<double> saves;
    double longestPing = 0;
    for (auto _ : state) {
        GVariantBuilder markers;
        g_variant_builder_init(&markers, G_VARIANT_TYPE("aa{sv}"));
        for (int i = 0; i < kMarkers; ++i) {
            GVariantBuilder marker;
            g_variant_builder_init(&marker, G_VARIANT_TYPE("a{sv}"));
            g_variant_builder_add(&marker, "{sv}", "time", g_variant_new_double(i * 30.0));
            g_variant_builder_add(&marker, "{sv}", "name",
                                  g_variant_new_string(("m" + std::to_string(i)).c_str()));
            g_variant_builder_add_value(&markers, g_variant_builder_end(&marker));
        }
        Clock::time_point const start = Clock::now();
        g_variant_unref(
            editor.script->editor(editor.project, "Project", "make",
                                  g_variant_new("(s@aa{sv})", "markers", g_variant_builder_end(&markers))));
        makeS = msSince(start) / 1000;
        std::string const package = (editor.scratch.path() / "Marked.vlproj").string();
        saveAsMs = timedBesidePings(
            [&] {
                GVariantBuilder arguments;
                g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
                g_variant_builder_add(&arguments, "{sv}", "file", g_variant_new_string(package.c_str()));
                g_variant_unref(editor.script->editor(editor.project, "Project", "saveAs",
                                                      g_variant_new("(a{sv})", &arguments)));
            },
            longestPing);
        for (int i = 0; i < 3; ++i)
            saves.push_back(timedBesidePings(
                [&] {
                    g_variant_unref(editor.script->editor(editor.project, "Project", "save",
                                                          g_variant_new("(a{sv})", nullptr)));
                },
                longestPing));
        state.SetIterationTime(makeS);
    }
    std::sort(saves.begin(), saves.end());
    state.counters["make_s"] = makeS;
    state.counters["save_as_ms"] = saveAsMs;
    state.counters["save_ms"] = saves.empty() ? 0 : saves[saves.size() / 2];
    state.counters["ping_max_ms"] = longestPing;
    state.counters["markers"] = double(editor.script->paths(editor.project, "Project", "markers").size());
}
BENCHMARK(BM_ThreeThousandMarkersMadeAndSaved)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return VtBench::runAgainstEditor(argc, argv, s_editor, "scripted_markers_bench");
}
