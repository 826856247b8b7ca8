// A script's property set on a project of many tracks or clips, in the real program: `Veltrano` started
// as a process on four cores under the benches' private X server, on a private session bus, and a
// script on that bus (GDBus, from a thread of the bench's own) that sets one clip's opacity and waits
// for the answer and for the clip's PropertiesChanged. Goals: the answer within 10 ms and the signal
// within 50 ms with 1,000 tracks or 10,000 clips open, in the clip's project or in another.
//
// BM_SetOpacity/K, each round a set of the same clip's opacity to another value than the round before:
//   K 0: the clip alone in the untitled project;
//   K 1: beside 1,000 empty tracks in another project (made with one `make`);
//   K 2: among 1,000 tracks of its own project (made up to 1,000 with one `make`);
//   K 3: beside a package of 10,000 cuts (a picture and a sound clip each) opened in another project;
//   K 4: one of those 10,000 cuts', in the middle of the timeline;
//   K 5: the same cut's, back to back: each set sent as soon as the one before was answered and
//        announced, as a script's loop of sets sends them.
// BM_SetProperty/P, after K 2, with the clip among its project's 1,000 tracks: each property a script
//   writes (the label names it), on the clip, the project, a marker, a text callout, an animation's
//   keyframe and a drop shadow (its offset, blur and colour, each set redrawing the preview's frame,
//   and blur and colour making the shadow's blurred silhouette anew); one that is not announced has
//   signal_ms 0.
// BM_UndoRedo/U: undo and redo in turn there of a step: U 0 a rename of the clip, whose name's signal
//   is timed; U 1 a set of the drop shadow's blur, which is not announced.
// BM_CloseTracks: the close of an opened package of 1,000 empty tracks ("close_ms"). Goal: 1 s.
// Counters: "answer_ms" (the set's reply, median of the rounds), "signal_ms" (its PropertiesChanged,
// from the set's sending), "answer_max_ms" and "signal_max_ms", "ping_ms" (Peer.Ping of the editor,
// the bus's own round trip, for scale) and the load average while it ran ("load").
#include "CutsPackage.h"
#include "RunFigures.h"
#include "ScriptedEditor.h"
#include "fixtures/MediaFixtures.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gio/gio.h>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

char const* const kService = VtBench::kEditorService;
char const* const kRoot = VtBench::kEditorRoot;
constexpr int kRounds = 20;

// The times at which the answer to the set in flight and the clip's PropertiesChanged came, noted by
// the connection's own thread as the messages arrive.
struct Arrivals {
    std::mutex mutex;
    std::condition_variable arrived;
    // The object and property whose PropertiesChanged is awaited: any object when the path is empty,
    // any property when the property is.
    std::string clipPath;
    std::string property = "opacity";
    guint32 serial = 0;
    std::optional<Clock::time_point> answered;
    std::optional<Clock::time_point> signalled;
    std::string error;
};

GDBusMessage* noteArrivals(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data) {
    if (!incoming)
        return message;
    auto* arrivals = static_cast<Arrivals*>(data);
    Clock::time_point const now = Clock::now();
    std::lock_guard<std::mutex> const lock(arrivals->mutex);
    GDBusMessageType const type = g_dbus_message_get_message_type(message);
    if ((type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN || type == G_DBUS_MESSAGE_TYPE_ERROR) &&
        arrivals->serial != 0 && g_dbus_message_get_reply_serial(message) == arrivals->serial) {
        arrivals->answered = now;
        if (type == G_DBUS_MESSAGE_TYPE_ERROR)
            arrivals->error =
                g_dbus_message_get_error_name(message) ? g_dbus_message_get_error_name(message) : "";
        arrivals->arrived.notify_all();
    } else if (type == G_DBUS_MESSAGE_TYPE_SIGNAL && arrivals->serial != 0 &&
               g_strcmp0(g_dbus_message_get_member(message), "PropertiesChanged") == 0 &&
               (arrivals->clipPath.empty() ||
                arrivals->clipPath ==
                    (g_dbus_message_get_path(message) ? g_dbus_message_get_path(message) : ""))) {
        GVariant* const body = g_dbus_message_get_body(message);
        GVariant* const changed = body ? g_variant_get_child_value(body, 1) : nullptr;
        GVariant* const value = changed && !arrivals->property.empty()
                                    ? g_variant_lookup_value(changed, arrivals->property.c_str(), nullptr)
                                    : nullptr;
        if (changed && (arrivals->property.empty() || value) && !arrivals->signalled)
            arrivals->signalled = now;
        if (value)
            g_variant_unref(value);
        if (changed)
            g_variant_unref(changed);
        arrivals->arrived.notify_all();
    }
    return message;
}

class Script : public VtBench::BusScript {
public:
    explicit Script(std::string const& address) : BusScript(address) {
        m_filter = g_dbus_connection_add_filter(connection(), noteArrivals, &m_arrivals, nullptr);
        g_variant_unref(call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "AddMatch",
                             g_variant_new("(s)", "type='signal',interface='org.freedesktop.DBus.Properties',"
                                                  "member='PropertiesChanged'")));
    }
    // The filter goes before the arrivals it notes into.
    ~Script() { g_dbus_connection_remove_filter(connection(), m_filter); }

    std::string text(std::string const& path, std::string const& interface, char const* name) {
        GVariant* const value = property(path, interface, name);
        std::string const said = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)
                                     ? g_variant_get_string(value, nullptr)
                                     : std::string();
        g_variant_unref(value);
        return said;
    }

    // Sets the clip's opacity: the milliseconds to the answer and to the clip's PropertiesChanged.
    std::pair<double, double> setOpacity(std::string const& clip, double opacity) {
        return set(clip, "Media", "opacity", g_variant_new_double(opacity), clip, "opacity");
    }
    // Sets the property: the milliseconds to the answer and to the PropertiesChanged of `watched`'s
    // `announced` (any object's, any property's where empty); 0 for the signal when `announced` is
    // "-", a property whose sets are not announced.
    std::pair<double, double> set(std::string const& path, std::string const& interface, char const* name,
                                  GVariant* value, std::string const& watched, std::string const& announced) {
        GDBusMessage* const message =
            g_dbus_message_new_method_call(kService, path.c_str(), "org.freedesktop.DBus.Properties", "Set");
        g_dbus_message_set_body(
            message, g_variant_new("(ssv)", ("org.veltrano.Veltrano." + interface).c_str(), name, value));
        return send(message, path, watched, announced);
    }
    // Calls the method as set does.
    std::pair<double, double> invoke(std::string const& path, std::string const& interface,
                                     char const* method, GVariant* arguments, std::string const& watched,
                                     std::string const& announced) {
        GDBusMessage* const message = g_dbus_message_new_method_call(
            kService, path.c_str(), ("org.veltrano.Veltrano." + interface).c_str(), method);
        g_dbus_message_set_body(message, arguments);
        return send(message, path, watched, announced);
    }

private:
    std::pair<double, double> send(GDBusMessage* message, std::string const& path, std::string const& watched,
                                   std::string const& announced) {
        bool const unannounced = announced == "-";
        std::unique_lock<std::mutex> lock(m_arrivals.mutex);
        m_arrivals.clipPath = watched;
        m_arrivals.property = announced;
        m_arrivals.answered.reset();
        m_arrivals.signalled.reset();
        m_arrivals.error.clear();
        Clock::time_point const start = Clock::now();
        guint32 serial = 0;
        GError* error = nullptr;
        // Sent with the lock held: the connection's thread notes the answer only once the serial is known.
        if (!g_dbus_connection_send_message(connection(), message, G_DBUS_SEND_MESSAGE_FLAGS_NONE, &serial,
                                            &error))
            throw std::runtime_error(std::string("the set was not sent: ") + (error ? error->message : "?"));
        g_object_unref(message);
        m_arrivals.serial = serial;
        bool const both = m_arrivals.arrived.wait_for(lock, std::chrono::seconds(60), [&] {
            return m_arrivals.answered && (unannounced || m_arrivals.signalled || !m_arrivals.error.empty());
        });
        m_arrivals.serial = 0;
        if (!both || !m_arrivals.error.empty())
            throw std::runtime_error("the call at " + path +
                                     " was not answered and announced: " + m_arrivals.error);
        auto const since = [&](Clock::time_point at) {
            return std::chrono::duration<double, std::milli>(at - start).count();
        };
        return {since(*m_arrivals.answered), unannounced ? 0.0 : since(*m_arrivals.signalled)};
    }

    Arrivals m_arrivals;
    guint m_filter = 0;
};

GVariant* emptyDictionaries(int count) {
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("aa{sv}"));
    for (int i = 0; i < count; ++i)
        g_variant_builder_add_value(&list, g_variant_new("a{sv}", nullptr));
    return g_variant_builder_end(&list);
}

// The editor the rounds run against, and what they set.
struct Editor {
    VtMediaLibTest::ScratchFolder scratch;
    VtBench::ScriptedEditor program{scratch.path()};
    std::unique_ptr<Script> script = std::make_unique<Script>(program.address());
    std::string untitled;
    std::string clip;
    std::string cutsProject;
    std::string cutClip;
    // What the property cases set beside the clip, in its project.
    std::string marker;
    std::string textBox;
    std::string keyframe;
    std::string shadow;

    Editor() {
        untitled = VtBench::ScriptedEditor::firstProject(*script);
        std::string const movie = scratch.file("clip.mp4");
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 320, 240, 30, "libx264"}}, {});
        GVariantBuilder arguments;
        g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&arguments, "{sv}", "file", g_variant_new_string(movie.c_str()));
        g_variant_builder_add(&arguments, "{sv}", "atTime", g_variant_new_double(0));
        GVariant* const added =
            script->editor(untitled, "Project", "addMedia", g_variant_new("(a{sv})", &arguments));
        char const* path = nullptr;
        g_variant_get(added, "(&o)", &path);
        clip = path;
        g_variant_unref(added);
    }
    ~Editor() { VtBench::ScriptedEditor::quit(*script, "scripted_set_bench"); }

    void makeTracks(std::string const& project, int count) {
        g_variant_unref(script->editor(project, "Project", "make",
                                       g_variant_new("(s@aa{sv})", "tracks", emptyDictionaries(count))));
    }
    std::string newProject() {
        GVariant* const made =
            script->editor(kRoot, "Application", "newProject", g_variant_new("(a{sv})", nullptr));
        char const* path = nullptr;
        g_variant_get(made, "(&o)", &path);
        std::string const project = path;
        g_variant_unref(made);
        return project;
    }
    // Opens the package and waits for its project: its path.
    std::string open(fs::path const& package) {
        GVariantBuilder paths;
        g_variant_builder_init(&paths, G_VARIANT_TYPE("as"));
        g_variant_builder_add(&paths, "s", package.c_str());
        g_variant_unref(script->call(kService, kRoot, "org.veltrano.Veltrano.Documents", "OpenDocuments",
                                     g_variant_new("(as)", &paths)));
        for (int i = 0; i < 1200; ++i) {
            for (std::string const& project : script->paths(kRoot, "Application", "projects"))
                if (script->text(project, "Project", "path") == package.string())
                    return project;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        throw std::runtime_error("the package did not open: " + package.string());
    }
};

Editor* s_editor = nullptr;

void setRounds(benchmark::State& state, std::string const& clip, bool settle) {
    Script& script = *s_editor->script;
    std::vector<double> answers;
    std::vector<double> signals;
    std::vector<double> pings;
    double const loadBefore = VtBench::loadAverage();
    int round = 0;
    for (auto _ : state) {
        try {
            // Another value each round: a set to the value held changes nothing and tells nothing.
            auto const [answer, signal] = script.setOpacity(clip, round++ % 2 == 0 ? 0.5 : 0.75);
            answers.push_back(answer);
            signals.push_back(signal);
            pings.push_back(script.pingMs());
        } catch (std::exception const& error) {
            state.SkipWithError(error.what());
            return;
        }
        // The editor settles (the look's later turns) before the next round, as a script's next step
        // after reading the signal would find it.
        if (settle)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    state.counters["answer_ms"] = VtBench::median(answers);
    state.counters["signal_ms"] = VtBench::median(signals);
    state.counters["answer_max_ms"] = *std::max_element(answers.begin(), answers.end());
    state.counters["signal_max_ms"] = *std::max_element(signals.begin(), signals.end());
    state.counters["ping_ms"] = VtBench::median(pings);
    state.counters["load"] = (loadBefore + VtBench::loadAverage()) / 2;
}

void BM_SetOpacity(benchmark::State& state) {
    Editor& editor = *s_editor;
    std::string clip = editor.clip;
    try {
        switch (state.range(0)) {
        case 1: {
            editor.makeTracks(editor.newProject(), 1000);
            break;
        }
        case 2:
            editor.makeTracks(editor.untitled,
                              1000 - int(editor.script->paths(editor.untitled, "Project", "tracks").size()));
            break;
        case 3:
            editor.cutsProject = editor.open(VtBench::writeCutsPackage(editor.scratch.path(), 10000));
            break;
        case 4: {
            // The middle picture clip: the sound clips have no opacity.
            clip.clear();
            for (std::string const& track : editor.script->paths(editor.cutsProject, "Project", "tracks")) {
                std::vector<std::string> const clips = editor.script->paths(track, "Track", "medias");
                if (clips.empty())
                    continue;
                try {
                    g_variant_unref(editor.script->property(clips[clips.size() / 2], "Media", "opacity"));
                    clip = clips[clips.size() / 2];
                    break;
                } catch (std::runtime_error const&) {
                    continue;
                }
            }
            if (clip.empty())
                throw std::runtime_error("no picture clip among the cuts");
            editor.cutClip = clip;
            break;
        }
        case 5:
            clip = editor.cutClip;
            break;
        default:
            break;
        }
    } catch (std::exception const& error) {
        state.SkipWithError(error.what());
        return;
    }
    setRounds(state, clip, state.range(0) != 5);
}

// A property a script sets, with the two values the rounds take in turn, and the object and property
// whose PropertiesChanged the set brings.
struct PropertyCase {
    char const* label;
    std::string Editor::*object;
    char const* interface;
    char const* name;
    GVariant* (*value)(bool second);
    // "-": the property's sets are not announced.
    char const* announced;
};

GVariant* text(bool second) {
    return g_variant_new_string(second ? "Second" : "First");
}
template <int First, int Second> GVariant* number(bool second) {
    return g_variant_new_double(second ? Second : First);
}
template <int First, int Second> GVariant* hundredths(bool second) {
    return g_variant_new_double((second ? Second : First) / 100.0);
}
GVariant* colour(bool second) {
    return second ? g_variant_new("(dddd)", 0.2, 0.4, 0.6, 1.0) : g_variant_new("(dddd)", 0.6, 0.2, 0.4, 0.8);
}

// Every property docs/scripting.md lists as written, of the objects a project of one clip has.
std::vector<PropertyCase> const& propertyCases() {
    static std::vector<PropertyCase> const cases = {
        {"Media.name", &Editor::clip, "Media", "name", text, "name"},
        {"Media.time", &Editor::clip, "Media", "time", number<0, 10>, "time"},
        {"Media.endTime", &Editor::clip, "Media", "endTime", number<30, 35>, "endTime"},
        {"Media.opacity", &Editor::clip, "Media", "opacity", hundredths<40, 60>, "opacity"},
        {"Media.x", &Editor::clip, "Media", "x", number<10, 20>, "x"},
        {"Media.y", &Editor::clip, "Media", "y", number<10, 20>, "y"},
        {"Media.zRotation", &Editor::clip, "Media", "zRotation", number<10, 20>, "zRotation"},
        {"Media.yRotation", &Editor::clip, "Media", "yRotation", number<10, 20>, "yRotation"},
        {"Media.scale", &Editor::clip, "Media", "scale", hundredths<50, 75>, "scale"},
        {"Media.xScale", &Editor::clip, "Media", "xScale", hundredths<50, 75>, "xScale"},
        {"Media.yScale", &Editor::clip, "Media", "yScale", hundredths<50, 75>, "yScale"},
        {"Media.leftCrop", &Editor::clip, "Media", "leftCrop", number<1, 2>, "leftCrop"},
        {"Media.topCrop", &Editor::clip, "Media", "topCrop", number<1, 2>, "topCrop"},
        {"Media.rightCrop", &Editor::clip, "Media", "rightCrop", number<1, 2>, "rightCrop"},
        {"Media.bottomCrop", &Editor::clip, "Media", "bottomCrop", number<1, 2>, "bottomCrop"},
        {"Media.volume", &Editor::clip, "Media", "volume", hundredths<50, 75>, "-"},
        {"Project.width", &Editor::untitled, "Project", "width", number<640, 800>, "width"},
        {"Project.height", &Editor::untitled, "Project", "height", number<480, 600>, "height"},
        {"Project.playhead", &Editor::untitled, "Project", "playhead", number<5, 10>, "-"},
        {"Marker.name", &Editor::marker, "Marker", "name", text, "name"},
        {"Marker.time", &Editor::marker, "Marker", "time", number<10, 11>, "time"},
        {"TextBox.value", &Editor::textBox, "TextBox", "value", text, "value"},
        {"Keyframe.opacity", &Editor::keyframe, "Keyframe", "opacity", hundredths<40, 60>, "opacity"},
        {"Keyframe.x", &Editor::keyframe, "Keyframe", "x", number<10, 20>, "x"},
        {"Keyframe.leftCrop", &Editor::keyframe, "Keyframe", "leftCrop", number<1, 2>, "leftCrop"},
        {"DropShadow.offset", &Editor::shadow, "DropShadow", "offset", number<5, 10>, "-"},
        {"DropShadow.blur", &Editor::shadow, "DropShadow", "blur", number<2, 4>, "-"},
        {"DropShadow.color", &Editor::shadow, "DropShadow", "color", colour, "-"},
    };
    return cases;
}

// The objects of the clip's project the property cases set: a marker, a text callout, an animation's
// keyframe and a drop shadow, made once.
void makeObjects(Editor& editor) {
    if (!editor.marker.empty())
        return;
    Script& script = *editor.script;
    auto const first = [](GVariant* made) {
        GVariantIter* paths = nullptr;
        g_variant_get(made, "(ao)", &paths);
        char const* path = nullptr;
        std::string found;
        if (g_variant_iter_next(paths, "&o", &path))
            found = path;
        g_variant_iter_free(paths);
        g_variant_unref(made);
        return found;
    };
    auto const one = [](char const* key, GVariant* value) {
        GVariantBuilder entry;
        g_variant_builder_init(&entry, G_VARIANT_TYPE("aa{sv}"));
        g_variant_builder_open(&entry, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&entry, "{sv}", key, value);
        g_variant_builder_close(&entry);
        return g_variant_builder_end(&entry);
    };
    editor.marker =
        first(script.editor(editor.untitled, "Project", "make",
                            g_variant_new("(s@aa{sv})", "markers", one("time", g_variant_new_double(10)))));
    std::vector<std::string> const tracks = script.paths(editor.untitled, "Project", "tracks");
    editor.textBox = first(
        script.editor(tracks.at(1), "Track", "make",
                      g_variant_new("(s@aa{sv})", "textBoxs", one("value", g_variant_new_string("Hello")))));
    auto const arguments = [](char const* key, GVariant* value) {
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&builder, "{sv}", key, value);
        return g_variant_new("(a{sv})", &builder);
    };
    GVariant* const action =
        script.editor(editor.clip, "Media", "addAction", arguments("duration", g_variant_new_double(10)));
    char const* path = nullptr;
    g_variant_get(action, "(&o)", &path);
    editor.keyframe = std::string(path) + "/start";
    g_variant_unref(action);
    GVariant* const shadow = script.editor(editor.clip, "Media", "addFilter",
                                           arguments("name", g_variant_new_string("DropShadow")));
    g_variant_get(shadow, "(&o)", &path);
    editor.shadow = path;
    g_variant_unref(shadow);
    if (editor.marker.empty() || editor.textBox.empty())
        throw std::runtime_error("the marker or the text callout was not made");
}

// Runs `prepare` once, then a round a benchmark iteration, told whether it is the second of a pair,
// and records the rounds' answer and signal times; a failure skips the benchmark.
template <class Prepare, class Round>
void timeRounds(benchmark::State& state, Prepare const& prepare, Round const& round) {
    std::vector<double> answers;
    std::vector<double> signals;
    bool second = false;
    try {
        prepare();
        for (auto _ : state) {
            second = !second;
            auto const [answer, signal] = round(second);
            answers.push_back(answer);
            signals.push_back(signal);
        }
    } catch (std::exception const& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["answer_ms"] = VtBench::median(answers);
    state.counters["signal_ms"] = VtBench::median(signals);
    state.counters["answer_max_ms"] = *std::max_element(answers.begin(), answers.end());
    state.counters["signal_max_ms"] = *std::max_element(signals.begin(), signals.end());
}

// BM_SetProperty/P: with the clip among its project's 1,000 tracks (left by BM_SetOpacity/2), each
// round sets property case P to the other of its two values.
void BM_SetProperty(benchmark::State& state) {
    Editor& editor = *s_editor;
    PropertyCase const& c = propertyCases().at(std::size_t(state.range(0)));
    state.SetLabel(c.label);
    timeRounds(
        state, [&] { makeObjects(editor); },
        [&](bool second) {
            std::string const& path = editor.*c.object;
            return editor.script->set(path, c.interface, c.name, c.value(second), path, c.announced);
        });
}

// BM_UndoRedo/U: undo and redo in turn of the step, with the clip's project's 1,000 tracks; for the
// rename the signal is the clip's PropertiesChanged of its name.
void BM_UndoRedo(benchmark::State& state) {
    Editor& editor = *s_editor;
    bool const shadow = state.range(0) == 1;
    state.SetLabel(shadow ? "DropShadow.blur" : "Media.name");
    timeRounds(
        state,
        [&] {
            if (!shadow) {
                editor.script->set(editor.clip, "Media", "name", g_variant_new_string("Undone and redone"),
                                   editor.clip, "name");
                return;
            }
            makeObjects(editor);
            editor.script->set(editor.shadow, "DropShadow", "blur", g_variant_new_double(7), editor.shadow,
                               "-");
        },
        [&](bool undo) {
            return editor.script->invoke(editor.untitled, "Project", undo ? "undo" : "redo",
                                         g_variant_new("(a{sv})", nullptr),
                                         shadow ? editor.shadow : editor.clip, shadow ? "-" : "name");
        });
}

// BM_CloseTracks: a package of 1,000 empty tracks opened, then closed; the time is the close's
// answer (the window gone, the project unlisted).
void BM_CloseTracks(benchmark::State& state) {
    Editor& editor = *s_editor;
    std::vector<double> closes;
    try {
        fs::path const package = editor.scratch.path() / "Tracks.vlproj";
        if (!fs::exists(package)) {
            std::string const project = editor.newProject();
            editor.makeTracks(project, 999);
            GVariantBuilder arguments;
            g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
            g_variant_builder_add(&arguments, "{sv}", "file", g_variant_new_string(package.c_str()));
            g_variant_unref(
                editor.script->editor(project, "Project", "saveAs", g_variant_new("(a{sv})", &arguments)));
            GVariantBuilder no;
            g_variant_builder_init(&no, G_VARIANT_TYPE("a{sv}"));
            g_variant_builder_add(&no, "{sv}", "saveChanges", g_variant_new_string("no"));
            g_variant_unref(
                editor.script->editor(project, "Project", "close", g_variant_new("(a{sv})", &no)));
        }
        for (auto _ : state) {
            state.PauseTiming();
            std::string const project = editor.open(package);
            state.ResumeTiming();
            GVariantBuilder no;
            g_variant_builder_init(&no, G_VARIANT_TYPE("a{sv}"));
            g_variant_builder_add(&no, "{sv}", "saveChanges", g_variant_new_string("no"));
            Clock::time_point const start = Clock::now();
            g_variant_unref(
                editor.script->editor(project, "Project", "close", g_variant_new("(a{sv})", &no)));
            closes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    } catch (std::exception const& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["close_ms"] = VtBench::median(closes);
    state.counters["close_max_ms"] = *std::max_element(closes.begin(), closes.end());
}

// In this order: each case adds to what the one before left open.
BENCHMARK(BM_SetOpacity)->DenseRange(0, 2)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetProperty)
    ->DenseRange(0, int(propertyCases().size()) - 1)
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo)->DenseRange(0, 1)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseTracks)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetOpacity)->DenseRange(3, 5)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return VtBench::runAgainstEditor(argc, argv, s_editor, "scripted_set_bench");
}
