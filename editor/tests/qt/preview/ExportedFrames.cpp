/*
 * Exports a project to a movie in the caller's folder, then has FFmpeg unpack that movie into a
 * raw file whose bytes replace the contents of the caller's vector. The export reports back
 * through a handler object while the calling thread turns the Qt event loop. A failed assertion
 * returns early, so the vector then keeps what it held before.
 */
#include "ExportedFrames.h"

#include "export/Exporter.h"
#include "export/ExporterCrashHandler.h"
#include "export/QTExporterSettings.h"
#include "export/QTVtExporterRunner.h"
#include "fixtures/MediaFixtures.h"
#include "moviewriter/CompressionSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace VtEditorPreviewTest {

namespace {

struct Handlers : VtRenderLib::ExporterProgressHandler, VtRenderLib::ExporterCrashHandler {
    bool done = false;
    // Once set, the flag stays set, so a later update that is not final cannot undo it.
    void exporterProgressUpdate(bool isDone, double, std::string const&) override { done = done || isDone; }
    void exporterCrashUpdate() override {}
};

} // namespace

void exportFrames(std::shared_ptr<VtMediaLib::Project const> const& project, int width, int height,
                  std::string const& exporterPath, std::string const& folder,
                  std::vector<unsigned char>& frames) {
    std::string const movie = folder + "/frames.mov";
    auto const video = VtRenderLib::makeCompressionSettings(
        VtRenderLib::VideoCompressionSettings{VtRenderLib::fourCharCode("rle "), 24, 1024, 1024, 30, 30});
    auto const settings =
        std::make_shared<VtRenderLib::QTExporterSettings>(width, height, video, nullptr, nullptr);
    // Declared outside the runner's block so that it outlives the runner, which is handed its
    // address twice.
    Handlers handlers;
    {
        VtRenderLib::QTVtExporterRunner runner(project, exporterPath);
        runner.startExportWithSettings(movie, settings, &handlers, &handlers);
        QElapsedTimer timer;
        timer.start();
        while (!handlers.done && timer.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(handlers.done);
        ASSERT_EQ(VtRenderLib::QTVtExporterRunner::kSucceeded, runner.status());
    }
    std::string const raw = folder + "/frames.rgb";
    VtMediaLibTest::runFfmpeg({"-y", "-v", "error", "-i", movie, "-f", "rawvideo", "-pix_fmt", "rgb24", raw});
    std::ifstream in(raw, std::ios::binary);
    // A frame takes width * height * 3 bytes, so 320 x 240 gives 230400.
    frames.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace VtEditorPreviewTest
