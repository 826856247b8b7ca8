// A script's property read over a private session bus: Properties.Get of a project's "width" and of
// a track's "medias" (a 10,000-clip track) through the editor's scripting interface, against the bus's
// own round trip (Peer.Ping to the same editor) in the same run. The editor side answers on the main
// thread's event loop, as in the program; the script calls from a thread of its own, blocking as
// gdbus does. Figures: the median time per call and its ratio to the ping. Beside them, the look at
// the tree that follows every edit of a project, whoever made it, since changes are announced from
// the editor's start: a marker added to the 10,000-clip project and what changed told to the bus,
// timed on the main thread, with its ratio to the ping. That is the look's first turn of the event
// loop; the clips' properties are looked at a hundred a turn in the turns after it.
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/qt/application/VeltranoZuSingleInstance.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

QString s_address;
QString s_projectPath;
VtEditorTest::EditorProject* s_project = nullptr;
// The ping's median, which the scripting calls are measured against.
double s_pingMedianMs = 0;

QDBusMessage scriptingCall(QDBusConnection& connection, QString const& path, QString const& interface,
                           QString const& member, QVariantList const& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall("org.veltrano.Veltrano", path, interface, member);
    message.setArguments(arguments);
    return connection.call(message, QDBus::Block, 10000);
}

// The median of the times as the figures, with its ratio to the ping's once that is known.
double reportMedian(benchmark::State& state, std::vector<double> times) {
    if (times.empty())
        return 0;
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    double const median = times[times.size() / 2];
    state.counters["median_ms"] = median;
    if (s_pingMedianMs > 0)
        state.counters["ratio_to_ping"] = median / s_pingMedianMs;
    return median;
}

double runCalls(benchmark::State& state, QString const& path, QString const& interface, QString const& member,
                QVariantList const& arguments) {
    QDBusConnection connection = QDBusConnection::connectToBus(s_address, "bench-script");
    std::vector<double> times;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        QDBusMessage const reply = scriptingCall(connection, path, interface, member, arguments);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (reply.type() != QDBusMessage::ReplyMessage) {
            state.SkipWithError(reply.errorMessage().toStdString().c_str());
            break;
        }
    }
    return reportMedian(state, times);
}

void BM_Ping(benchmark::State& state) {
    s_pingMedianMs = runCalls(state, s_projectPath, "org.freedesktop.DBus.Peer", "Ping", {});
}

void BM_GetWidth(benchmark::State& state) {
    runCalls(state, s_projectPath, "org.freedesktop.DBus.Properties", "Get",
             {"org.veltrano.Veltrano.Project", "width"});
}

void BM_GetMediasOf10000Clips(benchmark::State& state) {
    runCalls(state, s_projectPath + "/track/0", "org.freedesktop.DBus.Properties", "Get",
             {"org.veltrano.Veltrano.Track", "medias"});
}

void BM_AnnounceAnEditOf10000Clips(benchmark::State& state) {
    std::vector<double> times;
    long long tick = 0;
    for (auto _ : state) {
        double milliseconds = 0;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                s_project->addMarker(tick += 3, "edit");
                auto const start = std::chrono::steady_clock::now();
                VtEditor::AppleScriptAnnouncer::shared().look();
                milliseconds =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
            },
            Qt::BlockingQueuedConnection);
        times.push_back(milliseconds);
    }
    reportMedian(state, times);
}

BENCHMARK(BM_Ping)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetWidth)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetMediasOf10000Clips)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnounceAnEditOf10000Clips)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    s_address = "unix:path=" + QDir(folder.path()).filePath("bus");
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=" + s_address});
    if (!daemon.waitForStarted()) {
        std::fprintf(stderr, "scripting_bench: no dbus-daemon\n");
        return 1;
    }
    for (int i = 0; i < 1000 && !QFile::exists(QDir(folder.path()).filePath("bus")); ++i)
        QThread::msleep(10);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", s_address.toUtf8().constData(), 1);

    VtEditorTest::EditorProject project;
    project.addUnifiedMixer(1);
    for (int i = 0; i < 10000; ++i)
        project.placeOnUnified(VtTest::ClipKind::Video, 0, i * 10, 10);
    s_project = &project;
    auto const scriptable = VtEditor::AppleScriptProject::create(project.zu, nullptr);
    s_projectPath = scriptable->objectPath();
    VtEditor::VeltranoZuSingleInstance instance;
    if (!instance.serveOpenRequests(
            [](std::vector<std::string> const&) { return std::vector<std::string>(); })) {
        std::fprintf(stderr, "scripting_bench: the interface did not take its name\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    int status = 0;
    std::thread script([&] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        QMetaObject::invokeMethod(
            &application, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    status = application.exec();
    script.join();
    daemon.terminate();
    daemon.waitForFinished();
    return status;
}
