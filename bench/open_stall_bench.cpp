// Opening a package with a large attribute in the real program: `Veltrano` started as a process on
// four cores under the benches' private X server, on a private session bus, and a script there that
// asks it to open a package over the bus (OpenDocuments) while a second connection reads a property
// of the application every 2 ms. Each read is answered on the editor's main thread, the window's:
// the longest of those answers is the longest the open held the window's event loop and the bus up.
// The package holds one track with one clip of a ten-frame 1080p movie, and in one attribute of the
// track 16 MiB of text (K 1) or nothing (K 0). Goal: the longest answer within a frame.
//
// BM_OpenLargeAttribute/K: one open per round, the package's project closed again after it.
// Counters: "open_ms" (the OpenDocuments call, median of the rounds), "stall_max_ms" (the longest
// property read sent from the open's start to the window's first paint, over all rounds),
// "stall_at_ms" (when that read was sent, from the open's start), "before_open_max_ms" (the longest
// read sent in the 50 ms before an open, where the previous round's close ends) and "document_mib"
// (the document's size).
#include "CutsPackage.h"
#include "ScriptedEditor.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gio/gio.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using Connection = VtBench::BusScript;

constexpr int kRounds = 5;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// "Large.vlproj" (with the attribute) or "Small.vlproj" in the folder: the track, its clip and its
// movie, the document written as a save writes it.
fs::path writePackage(fs::path const& folder, bool large) {
    fs::path const package = folder / (large ? "Large.vlproj" : "Small.vlproj");
    fs::path const media = package / "media" / "1";
    fs::create_directories(media);
    fs::create_directories(package / "recordings");
    fs::copy_file(VtBench::cutMovieFolder() / "cut.mp4", media / "cut.mp4",
                  fs::copy_options::overwrite_existing);
    auto const project = ZuMediaLib::ZuProject::create(30, 1);
    project->execute(VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
    auto const track = std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1);
    project->execute(track);
    auto const load = VtMediaLib::LoadSourceCmd::create((media / "cut.mp4").string());
    project->execute(load);
    project->execute(VtMediaLib::AddMediaCmd::create(
        track->createdTrack(), VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0)),
        0));
    std::string document = VtEditor::ProjectDocumentFile::projectXML(*project, package.string());
    if (large) {
        std::string const empty = "value=\"\" name=\"ident\"";
        std::string::size_type const at = document.find(empty);
        if (at == std::string::npos)
            throw std::runtime_error("the track's document holds no ident attribute");
        document.replace(at, empty.size(),
                         "value=\"" + std::string(std::size_t(16) << 20, 'x') + "\" name=\"ident\"");
    }
    std::ofstream(package / "project.xml", std::ios::binary | std::ios::trunc) << document;
    return package;
}

// The editor with its untitled project, on a bus of its own.
struct Editor {
    VtMediaLibTest::ScratchFolder scratch;
    VtBench::ScriptedEditor program{scratch.path()};
    std::unique_ptr<Connection> script = std::make_unique<Connection>(program.address());
    std::string untitled = VtBench::ScriptedEditor::firstProject(*script);

    ~Editor() { VtBench::ScriptedEditor::quit(*script, "open_stall_bench"); }
};

Editor* s_editor = nullptr;

// The project opened from the package; empty when none is listed.
std::string projectOf(Connection& script, fs::path const& package) {
    for (std::string const& path : script.paths(VtBench::kEditorRoot, "Application", "projects")) {
        GVariant* const value = script.property(path, "Project", "path");
        std::string const said = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)
                                     ? g_variant_get_string(value, nullptr)
                                     : std::string();
        g_variant_unref(value);
        if (said == package.string())
            return path;
    }
    return {};
}

void BM_OpenLargeAttribute(benchmark::State& state) {
    Editor& editor = *s_editor;
    bool const large = state.range(0) != 0;
    fs::path const package = writePackage(editor.scratch.path() / (large ? "large" : "small"), large);
    std::vector<double> opens;
    double longest = 0;
    double longestAtMs = 0;
    double beforeOpen = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            std::atomic<bool> done{false};
            std::atomic<Clock::rep> openedAt{Clock::time_point::max().time_since_epoch().count()};
            double roundLongest = 0;
            Clock::time_point roundLongestAt{};
            std::thread reader([&] {
                Connection reads(editor.program.address());
                while (!done.load()) {
                    Clock::time_point const start = Clock::now();
                    g_variant_unref(reads.property(VtBench::kEditorRoot, "Application", "projects"));
                    double const ms = msSince(start);
                    if (start.time_since_epoch().count() < openedAt.load()) {
                        beforeOpen = std::max(beforeOpen, ms);
                    } else if (ms > roundLongest) {
                        roundLongest = ms;
                        roundLongestAt = start;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            });
            // The reads are going before the open is asked for.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Clock::time_point const start = Clock::now();
            openedAt = start.time_since_epoch().count();
            GVariantBuilder paths;
            g_variant_builder_init(&paths, G_VARIANT_TYPE("as"));
            g_variant_builder_add(&paths, "s", package.c_str());
            g_variant_unref(editor.script->call(VtBench::kEditorService, VtBench::kEditorRoot,
                                                "org.veltrano.Veltrano.Documents", "OpenDocuments",
                                                g_variant_new("(as)", &paths)));
            opens.push_back(msSince(start));
            // The window is made and shown by the answer; the reads go on a moment for its first paint.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            done = true;
            reader.join();
            if (roundLongest > longest) {
                longest = roundLongest;
                longestAtMs = std::chrono::duration<double, std::milli>(roundLongestAt - start).count();
            }
            std::string const project = projectOf(*editor.script, package);
            if (project.empty())
                throw std::runtime_error("the package did not open");
            GVariantBuilder arguments;
            g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
            g_variant_builder_add(&arguments, "{sv}", "saveChanges", g_variant_new_string("no"));
            g_variant_unref(
                editor.script->editor(project, "Project", "close", g_variant_new("(a{sv})", &arguments)));
        }
    }
    std::sort(opens.begin(), opens.end());
    state.counters["open_ms"] = opens[opens.size() / 2];
    state.counters["stall_max_ms"] = longest;
    state.counters["stall_at_ms"] = longestAtMs;
    state.counters["before_open_max_ms"] = beforeOpen;
    state.counters["document_mib"] = double(fs::file_size(package / "project.xml")) / (1 << 20);
}
BENCHMARK(BM_OpenLargeAttribute)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return VtBench::runAgainstEditor(argc, argv, s_editor, "open_stall_bench");
}
