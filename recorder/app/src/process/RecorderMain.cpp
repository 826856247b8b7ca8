#include "process/RecorderMain.h"

#include "facade/DezEzizezod.h"
#include "process/CarbonWaitFunction.h"
#include "process/CommandLine.h"
#include "process/DisplayLoss.h"
#include "process/FileFinishedExitCondition.h"
#include "process/HotKeys.h"
#include "process/ProcessState.h"
#include "process/RecorderErrorFile.h"
#include "process/RunLoop.h"
#include "process/ScreenArea.h"
#include "process/StatePrinter.h"
#include "process/StopSignals.h"
#include "process/TimerHelper.h"
#include "recorder/Recorder.h"
#include "recorderipc/EventLoop.h"
#include "settings/RecorderSettings.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "vtlog/Log.h"

#include <boost/interprocess/exceptions.hpp>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace VtRecorder {

namespace {

// `named`: the command line gave -n, the editor's form (-f FOLDER -n NAME), which by hand needs -c 1.
void runCommandChannel(RecorderLib::DezEzizezod& facade, pid_t parentAtStart, bool named) {
    std::unique_ptr<VtRecorderIPC::EventLoop> const loop = VtRecorderIPC::EventLoop::create(&facade);
    CarbonWaitFunction wait(facade, *loop, RunLoop::main(), parentAtStart, std::cout);
    FileFinishedExitCondition exitCondition(facade);
    loop->setEventLoopWaitFunction(&wait);
    loop->setEventLoopExitCondition(&exitCondition);
    try {
        loop->run();
    } catch (boost::interprocess::interprocess_exception const& error) {
        // Started by hand, the recorder finds no editor's channel: say that it waited for an editor, and
        // how to record without one. The channel has logged its own words already.
        VtLog::info("the editor's command channel cannot be opened: ", error.what());
        if (named)
            throw std::runtime_error(
                "no editor started this recorder, and -f FOLDER with -n NAME waits for an editor's commands "
                "unless -c 1 is given: add -c 1 to record at once (such as VtRecorder --screen -c 1 -f "
                "FOLDER -n NAME), or give the bundle's path alone (-f FOLDER/NAME.vlrec). Nothing was "
                "recorded; see VtRecorder --help.");
        throw std::runtime_error(
            "no editor started this recorder, and without one it records only when told what to record "
            "and where: give --screen, -a MICROPHONE, --systemAudio or -v CAMERA, and -f NAME.vlrec (such as "
            "VtRecorder --screen -f Recording.vlrec). Nothing was recorded; see VtRecorder --help.");
    }
}

void runCommandLine(RecorderLib::DezEzizezod& facade, RecorderLib::RecorderSettings const& settings) {
    // Installed first: a signal during the start still stops the recording once it runs.
    StopSignals const signals(RunLoop::main());
    if (std::string const why = ScreenArea::refusal(settings); !why.empty()) {
        std::cout << "VtRecorder: " << why << ". Nothing was recorded; see VtRecorder --help." << std::endl;
        exitCode = kExitError;
        return;
    }
    // Recording with no place to keep it would only tell at its end: a refused bundle ends the run.
    if (!facade.prepare()) {
        exitCode = kExitError;
        return;
    }
    facade.start();
    // Failures the capture inputs report on their own threads stop the recording on this thread. So
    // does a disk running full: the recording stops while there is still room for its project, so that
    // the bundle opens with what was recorded.
    std::string const folder = settings.outputFolder().str();
    RunLoop::main().addTimer(CarbonWaitFunction::kWaitSeconds, CarbonWaitFunction::kWaitSeconds,
                             [&facade, folder, told = false]() mutable {
                                 facade.captureEngine()->processInputErrors();
                                 if (!diskFullFlag || told)
                                     return;
                                 told = true;
                                 exitCode = kExitError;
                                 std::cout << "VtRecorder: the disk is full: less than "
                                           << TimerHelper::kFullBelowMiB << " MiB are free in " << folder
                                           << ". The recording was stopped, and what was recorded is kept."
                                           << std::endl;
                                 RunLoop::main().quit();
                             });
    // A Wayland desktop lets no program take keys: there the signals alone stop the recording, as its
    // help says, and no X server is asked for keys that would not reach it.
    std::optional<HotKeys> keys;
    if (VtBase::platform::waylandSession())
        VtLog::info("no hot keys on a Wayland desktop: Ctrl+C or SIGTERM ends the recording");
    else if (!keys.emplace(RunLoop::main(), std::cout).installed())
        VtLog::error("hot keys: ", keys->why());
    RunLoop::main().run();
    facade.stop();
}

} // namespace

int recorderMain(int argc, char const* const* argv) {
    // Taken before anything else: an editor that is gone before the first wait step must be noticed.
    pid_t const parentAtStart = ::getppid();
    // Before any display is opened: a lost X server must not end the run without a word.
    installDisplayLossHandler();
    // Made first, on the main thread: the project conversion posts its work to this loop.
    RunLoop::main();

    RecorderLib::RecorderSettings settings;
    int commandLineMode = 0;
    switch (CommandLine::parse(argc, argv, settings, commandLineMode, std::cout)) {
    case CommandLine::Outcome::record:
        break;
    case CommandLine::Outcome::end:
        return exitCode;
    case CommandLine::Outcome::refused:
        return kExitError;
    }
    if (settings.debugAttachSleepSeconds() > 0)
        std::this_thread::sleep_for(std::chrono::seconds(settings.debugAttachSleepSeconds()));

    RecorderLib::DezEzizezod facade;
    StatePrinter printer(facade);
    facade.captureEngine()->addObserver(&printer);
    facade.setSettings(settings);
    facade.setStartedByHand(commandLineMode != 0);
    TimerHelper const diskWatch(settings.outputFolder().str());

    try {
        if (commandLineMode == 0)
            runCommandChannel(facade, parentAtStart, !settings.lumrecFileName().str().empty());
        else
            runCommandLine(facade, settings);
    } catch (std::exception const& error) {
        // A command the engine refused (a recorder without inputs cannot prepare) or a broken command
        // channel: the run cannot go on, but what was recorded is kept.
        std::cout << "VtRecorder: " << error.what() << std::endl;
        exitCode = kExitError;
        if (facade.isRecording() || facade.isPaused()) {
            try {
                facade.stop();
            } catch (std::exception const& stopError) {
                std::cout << "VtRecorder: the recording could not be finished: " << stopError.what()
                          << std::endl;
            }
        }
    }

    if (!facade.bundleRefusal().empty())
        std::cout << "VtRecorder: nothing was recorded: " << facade.bundleRefusal() << "." << std::endl;
    std::string const errorText = facade.errorText().str();
    if (!facade.nothingRecorded().empty()) {
        std::cout << "VtRecorder: nothing was recorded: " << facade.nothingRecorded() << "." << std::endl;
        exitCode = kExitError;
        RecorderErrorFile::writeNothingRecorded(facade.nothingRecorded());
    } else if (!errorText.empty() && exitCode == kExitFinished) {
        exitCode = kExitError;
        RecorderErrorFile::writeRecordingDataMissing(errorText);
    }
    facade.captureEngine()->removeObserver(&printer);
    return exitCode;
}

} // namespace VtRecorder
