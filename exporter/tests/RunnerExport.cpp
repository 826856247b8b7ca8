#include "RunnerExport.h"

#include "export/QTVtExporterRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace VtExporterTest {

namespace {

// The runner's child process and its progress polling run on the Qt event loop.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "VtExporter_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

} // namespace

void RunnerHandlers::exporterProgressUpdate(bool isDone, double value, std::string const&) {
    progress.push_back(value);
    done = done || isDone;
}

void RunnerHandlers::exporterCrashUpdate() {
    ++crashes;
}

int exportThroughRunner(std::shared_ptr<VtMediaLib::Project const> const& project, std::string const& output,
                        std::shared_ptr<VtRenderLib::ExporterSettings const> const& settings,
                        RunnerHandlers& handlers) {
    application();
    VtRenderLib::QTVtExporterRunner runner(project, VT_EXPORTER_PATH);
    runner.startExportWithSettings(output, settings, &handlers, &handlers);
    QElapsedTimer timer;
    timer.start();
    while (!handlers.done && timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return handlers.done ? runner.status() : -1;
}

} // namespace VtExporterTest
