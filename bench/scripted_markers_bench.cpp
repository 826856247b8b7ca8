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
#include "CutsPackage.h"
#include "EditorProcess.h"
#include "fixtures/MediaFixtures.h"
#include "support/XvfbServer.h"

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

char const* const kService = "org.veltrano.Veltrano";
char const* const kRoot = "/org/veltrano/Veltrano";
constexpr int kMarkers = 3000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Connection {
public:
    explicit Connection(std::string const& address) {
        GError* error = nullptr;
        m_connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (!m_connection)
            throw std::runtime_error(std::string("no bus: ") + (error ? error->message : "?"));
    }
    ~Connection() { g_object_unref(m_connection); }
    Connection(Connection const&) = delete;
    Connection& operator=(Connection const&) = delete;

    // A blocking call; its answer, unreferenced by the caller. Throws on an error.
    GVariant* call(char const* service, char const* path, char const* interface, char const* method,
                   GVariant* arguments, int timeoutMs = 600000) {
        GError* error = nullptr;
        GVariant* const answer =
            g_dbus_connection_call_sync(m_connection, service, path, interface, method, arguments, nullptr,
                                        G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs, nullptr, &error);
        if (!answer) {
            std::string const why = error ? error->message : "?";
            if (error)
                g_error_free(error);
            throw std::runtime_error(std::string(method) + " at " + path + ": " + why);
        }
        return answer;
    }
    void editor(std::string const& path, char const* interface, char const* method, GVariant* arguments) {
        g_variant_unref(call(kService, path.c_str(),
                             (std::string("org.veltrano.Veltrano.") + interface).c_str(), method, arguments));
    }
    bool editorOnTheBus() {
        GVariant* const answer = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", g_variant_new("(s)", kService));
        gboolean owned = FALSE;
        g_variant_get(answer, "(b)", &owned);
        g_variant_unref(answer);
        return owned;
    }
    double pingMs() {
        Clock::time_point const start = Clock::now();
        g_variant_unref(call(kService, kRoot, "org.freedesktop.DBus.Peer", "Ping", nullptr));
        return msSince(start);
    }
    std::vector<std::string> paths(std::string const& path, char const* interface, char const* name) {
        GVariant* const answer =
            call(kService, path.c_str(), "org.freedesktop.DBus.Properties", "Get",
                 g_variant_new("(ss)", (std::string("org.veltrano.Veltrano.") + interface).c_str(), name));
        GVariant* value = nullptr;
        g_variant_get(answer, "(v)", &value);
        std::vector<std::string> all;
        GVariantIter iterator;
        g_variant_iter_init(&iterator, value);
        for (char const* each = nullptr; g_variant_iter_next(&iterator, "&o", &each);)
            all.emplace_back(each);
        g_variant_unref(value);
        g_variant_unref(answer);
        return all;
    }

private:
    GDBusConnection* m_connection = nullptr;
};

// The editor with its untitled project, on a bus of its own.
struct Editor {
    VtMediaLibTest::ScratchFolder scratch;
    pid_t bus = -1;
    pid_t editor = -1;
    std::string address;
    std::unique_ptr<Connection> script;
    std::string project;

    Editor() {
        if (!KryCaptureTest::XvfbServer::shared().running())
            throw std::runtime_error("no X server: " + KryCaptureTest::XvfbServer::shared().why());
        fs::path const socket = scratch.path() / "bus";
        address = "unix:path=" + socket.string();
        bus = VtBench::startProcess(
            {"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address},
            {"PATH=/usr/bin:/bin"});
        for (int i = 0; i < 1000 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        cpu_set_t const cores = VtBench::firstCores();
        editor = VtBench::startProcess(
            {VT_VELTRANO_PATH},
            VtBench::editorEnvironment(scratch.path() / "home", scratch.path() / "run", scratch.path()), {},
            &cores);
        script = std::make_unique<Connection>(address);
        for (int i = 0; i < 1200 && !script->editorOnTheBus(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<std::string> projects;
        for (int i = 0; i < 600 && projects.empty(); ++i) {
            projects = script->paths(kRoot, "Application", "projects");
            if (projects.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (projects.empty())
            throw std::runtime_error("the editor shows no project");
        project = projects.front();
    }
    ~Editor() {
        try {
            GVariantBuilder arguments;
            g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
            g_variant_builder_add(&arguments, "{sv}", "saveChanges", g_variant_new_string("no"));
            script->editor(kRoot, "Application", "quit", g_variant_new("(a{sv})", &arguments));
        } catch (std::exception const& error) {
            std::fprintf(stderr, "scripted_markers_bench: %s\n", error.what());
        }
        script.reset();
        VtBench::stopProcess(editor);
        VtBench::stopProcess(bus);
    }
};

Editor* s_editor = nullptr;

// Runs the call while a connection of its own pings the editor: the call's milliseconds, and the
// longest ping into `longestPing`.
template <class Call> double timedBesidePings(Call const& call, double& longestPing) {
    std::atomic<bool> done{false};
    std::thread pinger([&] {
        Connection pings(s_editor->address);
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
        editor.script->editor(editor.project, "Project", "make",
                              g_variant_new("(s@aa{sv})", "markers", g_variant_builder_end(&markers)));
        makeS = msSince(start) / 1000;
        std::string const package = (editor.scratch.path() / "Marked.vlproj").string();
        saveAsMs = timedBesidePings(
            [&] {
                GVariantBuilder arguments;
                g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
                g_variant_builder_add(&arguments, "{sv}", "file", g_variant_new_string(package.c_str()));
                editor.script->editor(editor.project, "Project", "saveAs",
                                      g_variant_new("(a{sv})", &arguments));
            },
            longestPing);
        for (int i = 0; i < 3; ++i)
            saves.push_back(timedBesidePings(
                [&] {
                    editor.script->editor(editor.project, "Project", "save",
                                          g_variant_new("(a{sv})", nullptr));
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
    benchmark::Initialize(&argc, argv);
    try {
        Editor editor;
        s_editor = &editor;
        benchmark::RunSpecifiedBenchmarks();
        s_editor = nullptr;
    } catch (std::exception const& error) {
        std::fprintf(stderr, "scripted_markers_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
