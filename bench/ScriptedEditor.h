// The real program as the scripting benchmarks run it: a session bus of its own (dbus-daemon, made
// the bench's session bus) and `Veltrano` on four cores under the benches' private X server, both
// child processes owned by this object and stopped with it. Used from the bench's main thread.
#pragma once

#include "BusScript.h"
#include "CutsPackage.h"
#include "EditorProcess.h"
#include "support/XvfbServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace VtBench {

class ScriptedEditor {
public:
    // Starts the bus and the editor, with the editor's folders under `folder`.
    explicit ScriptedEditor(std::filesystem::path const& folder) {
        if (!KryCaptureTest::XvfbServer::shared().running())
            throw std::runtime_error("no X server: " + KryCaptureTest::XvfbServer::shared().why());
        std::filesystem::path const socket = folder / "bus";
        m_address = "unix:path=" + socket.string();
        m_bus = startProcess(
            {"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + m_address},
            {"PATH=/usr/bin:/bin"});
        for (int i = 0; i < 1000 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
        cpu_set_t const cores = firstCores();
        m_editor = startProcess({VT_VELTRANO_PATH},
                                editorEnvironment(folder / "home", folder / "run", folder), {}, &cores);
    }
    ~ScriptedEditor() {
        stopProcess(m_editor);
        stopProcess(m_bus);
    }
    ScriptedEditor(ScriptedEditor const&) = delete;
    ScriptedEditor& operator=(ScriptedEditor const&) = delete;

    std::string const& address() const { return m_address; }

    // Waits for the editor to take its name on the bus and list a project: the first project's path.
    static std::string firstProject(BusScript& script) {
        for (int i = 0; i < 1200 && !script.editorOnTheBus(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<std::string> projects;
        for (int i = 0; i < 600 && projects.empty(); ++i) {
            projects = script.paths(kEditorRoot, "Application", "projects");
            if (projects.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (projects.empty())
            throw std::runtime_error("the editor shows no project");
        return projects.front();
    }
    // Asks the editor to quit without saving; a failure is told on stderr under the bench's name, as
    // the processes are stopped in any case.
    static void quit(BusScript& script, char const* bench) {
        try {
            GVariantBuilder arguments;
            g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
            g_variant_builder_add(&arguments, "{sv}", "saveChanges", g_variant_new_string("no"));
            g_variant_unref(
                script.editor(kEditorRoot, "Application", "quit", g_variant_new("(a{sv})", &arguments)));
        } catch (std::exception const& error) {
            std::fprintf(stderr, "%s: %s\n", bench, error.what());
        }
    }

private:
    std::string m_address;
    pid_t m_bus = -1;
    pid_t m_editor = -1;
};

// The main of a scripting benchmark: the benchmarks run against one `Editor` (a struct that starts the
// program), reachable from them through `current` while they run; a failure to start is told on stderr
// under the bench's name.
template <class Editor> int runAgainstEditor(int argc, char** argv, Editor*& current, char const* bench) {
    benchmark::Initialize(&argc, argv);
    try {
        Editor editor;
        current = &editor;
        benchmark::RunSpecifiedBenchmarks();
        current = nullptr;
    } catch (std::exception const& error) {
        std::fprintf(stderr, "%s: %s\n", bench, error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace VtBench
