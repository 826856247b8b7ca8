// The preset export produced for real: a project of real clips written out, VtExporter started by the
// producer, its progress shown in the progress window, the outcome sheet and the end function; the
// produced MP4 read back with FFmpeg. Also the cancel question (Continue goes on, Abort ends the flow
// once and leaves nothing behind), an exporter that crashes (the crash reporter opens for
// "Veltrano - Exporter", then the failure sheet) and an exporter that is missing.
#include "editor/core/preview/RenderQueueFrameGenerator.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/exporter/Exporter.h"
#include "editor/qt/exporter/SimpleExportViewController.h"
#include "editor/qt/exporter/SimpleExporter.h"
#include "export/QTVtExporterRunner.h"
#include "qt/exporter/ExportFlowSupport.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <signal.h>

namespace fs = std::filesystem;
using namespace VtEditor;
using namespace VtEditorExportTest;

namespace {

// Drives the preset export through its real windows and processes and checks what the user, the
// usage counters and the disk see afterwards. Before a test body runs, SetUp puts the clips into
// the shared project; the body then makes an exporter, hands beginExport the progress window and
// the end function, and answers the save panel. From there the event loop carries the flow, so the
// tests wait for a sheet or for the end before they check. The fixture's `end` record and its one
// producer are the shared state the checks read, and a sheet has to be closed before the end
// function is expected.
class ExportFlowTest : public ::testing::Test, public ExportFlowFixture {
protected:
    // Runs before each test body, so the clips are already in the project when presetExporter()
    // hands it to the generator.
    void SetUp() override { buildProject(); }

    // The preset export without a frame generator of its own: the project is the generator's.
    std::shared_ptr<SimpleExporter> presetExporter() {
        std::shared_ptr<FrameGenerator const> const generator(RenderQueueFrameGenerator::create(zu, nullptr));
        return std::make_shared<SimpleExporter>(generator, &producer, &window);
    }

    // The progress bar's value, when it shows and has changed.
    void watchProgress(std::vector<int>& seen) {
        // Values are taken only while the window is visible, and a value equal to the last one is
        // dropped: readings of 0, 0, 3, 3, 5 leave 0, 3, 5. A bar that ran backwards would leave a
        // smaller value after a larger one, which the caller's sorted check finds.
        if (progress->controller() && progress->controller()->isVisible()) {
            int const value = progress->controller()->progressIndicator()->value();
            if (seen.empty() || seen.back() != value)
                seen.push_back(value);
        }
    }
};

// Follows one export to its sheet and past it. The end function must not have run while the sheet
// is open, so that check stands before the click on Close.
TEST_F(ExportFlowTest, ThePresetExportProducesTheCanvasSizedMovieAndEndsOnceAfterTheSheet) {
    VeltranoZuPrefs::sharedPrefs().setExportQualitySliderValue(50);
    // The counters are compared as differences, so what they held before this export does not
    // matter.
    long long const exportsBefore = usage("export");
    long long const bytesBefore = usage("expFileSize");
    auto exporter = presetExporter();
    exporter->beginExport(progress, endFunction());
    std::string const output = scratch.file("Talk.mp4");
    confirmSavePanel(output);
    std::vector<int> seen;
    // Sampling runs inside the wait, because the progress window is gone once the sheet shows. The
    // assertion also guarantees that the sheet looked up further down exists.
    ASSERT_TRUE(exportSucceeds([&] { watchProgress(seen); }));
    EXPECT_EQ(end.calls, 0) << "the flow ends only when the sheet closes";
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Read from the bar itself and not from `seen`: the last step may be set and the window hidden
    // between two samples.
    EXPECT_EQ(progress->controller()->progressIndicator()->value(), CocoaProgressWindow::kSteps)
        << "the final 1.0 is shown before the sheet";
    EXPECT_FALSE(progress->controller()->isVisible());
    QMessageBox* sheet = visibleAlert(ExportEndedController::successSheetName);
    EXPECT_EQ(sheet->text().toStdString(), "Export finished");
    clickButton(*sheet, "Close");
    // The end may arrive with a later event and not within the click, hence a wait before the
    // count is checked.
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_EQ(end.calls, 1);
    EXPECT_TRUE(end.succeeded);

    MovieFacts const movie = readMovie(output);
    EXPECT_EQ(movie.video, "h264");
    EXPECT_EQ(movie.audio, "aac");
    EXPECT_EQ(movie.width, 640);
    EXPECT_EQ(movie.height, 480);
    EXPECT_EQ(movie.videoFrames, 45);
    // 45 frames at 30 per second last 1.5 s. The allowance of one frame plus 0.03 s, about 0.063
    // s, accepts lengths from roughly 1.44 to 1.56 s.
    EXPECT_NEAR(movie.seconds, 1.5, 1.0 / 30 + 0.03);
    EXPECT_GT(movie.soundPeak, 0.1) << "the movie's 440 Hz tone is in the sound";
    // The size on disk is the reference for both the producer's figure and the byte counter. With
    // 1,000 bytes counted before and a file of 200,000, the counter has to read 201,000.
    auto const size = static_cast<long long>(fs::file_size(output));
    EXPECT_EQ(producer.exportedFileSize(), size);
    EXPECT_EQ(usage("export"), exportsBefore + 1);
    EXPECT_EQ(usage("expFileSize"), bytesBefore + size);
}

TEST_F(ExportFlowTest, ContinueLeavesTheRunGoingAndAbortEndsOnceWithNothingLeft) {
    auto exporter = presetExporter();
    exporter->beginExport(progress, endFunction());
    std::string const output = scratch.file("Aborted.mp4");
    confirmSavePanel(output);
    // The question is asked only once the exporter is at work, so that Continue has a run to leave
    // alone and Abort has one to stop.
    ASSERT_TRUE(waitFor([&] { return producer.isProducing(); }));

    // The question runs in its own event loop: the answer is given from inside it.
    std::string answer = "Continue";
    int asked = 0;
    QTimer answering;
    // `answer` is captured by reference: changing the string later changes the reply to the next
    // question, and the same repeating timer serves both. A tick that finds no question does
    // nothing.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (QMessageBox* question = visibleAlert(Exporter::cancelAlertName)) {
            ++asked;
            EXPECT_EQ(question->text().toStdString(), "Do you want to continue exporting?");
            EXPECT_EQ(question->informativeText().toStdString(),
                      "Your export progress will be lost if you abort.");
            clickButton(*question, QString::fromStdString(answer));
        }
    });
    answering.start(20);
    // The click returns only after the question has been answered, since the question's loop runs
    // inside it. The checks below therefore need no wait.
    QTest::mouseClick(progress->controller()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(end.calls, 0);
    EXPECT_TRUE(producer.isProducing()) << "Continue leaves the exporter running";
    EXPECT_TRUE(progress->controller()->isVisible());

    answer = "Abort";
    QTest::mouseClick(progress->controller()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    // The end is reported within the click on Abort, before the exporter process is known to be
    // gone; the two waits below cover the process and the producer's own state separately.
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(progress->controller()->isVisible());
    ASSERT_TRUE(waitFor([] { return runningExporters().empty(); })) << "VtExporter still runs";
    ASSERT_TRUE(waitFor([&] { return !producer.isProducing(); }));
    // The runner's end after the cancel reaches nobody: no sheet, no second end.
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(visibleAlert(ExportEndedController::successSheetName), nullptr);
    EXPECT_EQ(visibleAlert(ExportEndedController::failureSheetName), nullptr);
    EXPECT_FALSE(fs::exists(output)) << "nothing at the output path after Abort";
}

// Kills the running exporter with a real signal, so the producer meets a process that died and not
// one that returned an error.
TEST_F(ExportFlowTest, ACrashedExporterOpensTheCrashReporterForTheExporterThenFails) {
    // The record's path goes into the environment before the export begins. The file is later read
    // for what the reporter was handed.
    std::string const record = scratch.file("stand-in.txt");
    ::setenv("VT_CRASH_REPORTER", VT_STAND_IN_REPORTER, 1);
    ::setenv("VT_STAND_IN_RECORD", record.c_str(), 1);
    auto exporter = presetExporter();
    exporter->beginExport(progress, endFunction());
    std::string const output = scratch.file("Crashed.mp4");
    confirmSavePanel(output);
    std::vector<pid_t> children;
    // The list is assigned inside the condition, so the processes that ended the wait are the ones
    // used next, and front() has an element to return.
    ASSERT_TRUE(waitFor([&] { return !(children = runningExporters()).empty(); }));
    ASSERT_EQ(::kill(children.front(), SIGSEGV), 0);
    ASSERT_TRUE(waitFor([] { return visibleAlert(ExportEndedController::failureSheetName) != nullptr; }));
    QMessageBox* sheet = visibleAlert(ExportEndedController::failureSheetName);
    EXPECT_EQ(sheet->text().toStdString(), "Export Failed");
    EXPECT_EQ(sheet->informativeText().toStdString(),
              "Exporting of the project was unable to finish successfully.");
    // A file can exist before anything is written to it, so its size is checked as well. The order
    // matters: file_size throws for a path that does not exist.
    ASSERT_TRUE(waitFor([&] { return fs::exists(record) && fs::file_size(record) > 0; }))
        << "the crash reporter was not started";
    std::ifstream in(record);
    std::string const handed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(handed.find("<string>Veltrano - Exporter</string>"), std::string::npos) << handed;
    EXPECT_NE(handed.find("<string>VtExporter</string>"), std::string::npos) << handed;
    clickButton(*sheet, "Close");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    // A run that failed leaves the producer's size at 0, although the exporter had already
    // started.
    EXPECT_EQ(producer.exportedFileSize(), 0);
    ::unsetenv("VT_CRASH_REPORTER");
}

// Points the exporter's path at a name in the scratch folder that no file has, so the run fails at
// its start. The flow must still go through the failure sheet and end once, with the export
// counter unchanged.
TEST_F(ExportFlowTest, AMissingExporterEndsWithTheFailureSheetAndCountsNothing) {
    long long const exportsBefore = usage("export");
    ::setenv("VT_EXPORTER", scratch.file("no-such-exporter").c_str(), 1);
    auto exporter = presetExporter();
    exporter->beginExport(progress, endFunction());
    confirmSavePanel(scratch.file("Missing.mp4"));
    ASSERT_TRUE(waitFor([] { return visibleAlert(ExportEndedController::failureSheetName) != nullptr; }));
    clickButton(*visibleAlert(ExportEndedController::failureSheetName), "Close");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    ::unsetenv("VT_EXPORTER");
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(fs::exists(scratch.file("Missing.mp4")));
    EXPECT_EQ(usage("export"), exportsBefore);
}

// A movie the project uses that was deleted while the project is open fails the export: the failure
// sheet names the file and why, and no movie is written with its clips left out.
TEST_F(ExportFlowTest, MediaDeletedWhileTheProjectIsOpenFailTheExportNamingTheFile) {
    std::string const take = scratch.file("take.mov");
    // remove() answers false when there was nothing to delete, so this also proves that the
    // project's movie was at that path before the export.
    ASSERT_TRUE(fs::remove(take));
    auto exporter = presetExporter();
    exporter->beginExport(progress, endFunction());
    std::string const output = scratch.file("Offline.mp4");
    confirmSavePanel(output);
    ASSERT_TRUE(waitFor([] { return visibleAlert(ExportEndedController::failureSheetName) != nullptr; }))
        << "no failure sheet";
    QMessageBox* sheet = visibleAlert(ExportEndedController::failureSheetName);
    EXPECT_EQ(sheet->text().toStdString(), "Export Failed");
    std::string const told = sheet->informativeText().toStdString();
    // The whole phrase is searched for, path included, so a message that gave the reason without
    // naming the file would not pass.
    EXPECT_NE(told.find("media file not available: " + take + ": the file is missing"), std::string::npos)
        << told;
    // The command line's own advice is no advice in the window.
    EXPECT_EQ(told.find("--allowOfflineMedia"), std::string::npos) << told;
    clickButton(*sheet, "Close");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(ExportFlowTest, TwoProductionsInARowEachMeasureTheirOwnOutput) {
    for (char const* name : {"First.mp4", "Second.mp4"}) {
        // Without this reset the second pass would still hold the first one's call count, and its
        // wait for the end would return at once.
        end = {};
        auto exporter = presetExporter();
        exporter->beginExport(progress, endFunction());
        confirmSavePanel(scratch.file(name));
        ASSERT_TRUE(exportSucceeds()) << name;
        // Both passes use the same producer, so a size kept or added up from the first movie would
        // show here in the second pass.
        EXPECT_EQ(producer.exportedFileSize(), static_cast<long long>(fs::file_size(scratch.file(name))));
        // The first sheet must be closed before the next pass, which looks for a visible sheet of
        // the same name.
        clickButton(*visibleAlert(ExportEndedController::successSheetName), "Close");
        ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
        EXPECT_TRUE(end.succeeded) << name;
    }
}

TEST_F(ExportFlowTest, CancellingTheSavePanelEndsWithFalseAndStartsNoExporter) {
    auto exporter = presetExporter();
    exporter->beginExport(progress, endFunction());
    // The panel pointer is tested before its visibility because the panel may not exist yet when
    // the wait begins.
    ASSERT_TRUE(waitFor([&] { return exporter->savePanel() && exporter->savePanel()->isVisible(); }));
    exporter->savePanel()->reject();
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
    // A null runner shows that the producer was not set to work, which says more than an empty
    // process list, where a short run could already have ended.
    EXPECT_EQ(producer.runner(), nullptr);
    EXPECT_TRUE(runningExporters().empty());
}

} // namespace
