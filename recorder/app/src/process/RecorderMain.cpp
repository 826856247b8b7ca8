#include "process/RecorderMain.h"

#include "facade/DezEzizezod.h"
#include "process/CarbonWaitFunction.h"
#include "process/CommandLine.h"
#include "process/FileFinishedExitCondition.h"
#include "process/HotKeys.h"
#include "process/ProcessState.h"
#include "process/RecorderErrorFile.h"
#include "process/RunLoop.h"
#include "process/StatePrinter.h"
#include "process/StopSignals.h"
#include "process/TimerHelper.h"
#include "recorder/Recorder.h"
#include "recorderipc/EventLoop.h"
#include "settings/RecorderSettings.h"
#include "vtlog/Log.h"

#include <boost/interprocess/exceptions.hpp>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace VtRecorder {

namespace {

void runCommandChannel(RecorderLib::DezEzizezod& facade, pid_t parentAtStart) {
    std::unique_ptr<VtRecorderIPC::EventLoop> const loop = VtRecorderIPC::EventLoop::create(&facade);
    CarbonWaitFunction wait(facade, *loop, RunLoop::main(), parentAtStart, std::cout);
    FileFinishedExitCondition exitCondition(facade);
    loop->setEventLoopWaitFunction(&wait);
    loop->setEventLoopExitCondition(&exitCondition);
    try {
        loop->run();
    } catch (boost::interprocess::interprocess_exception const& error) {
        // Started by hand, the recorder finds no editor's channel ("No such file or directory"): say
        // that it is the editor's channel, and how to record without one.
        throw std::runtime_error(std::string(error.what()) +
                                 " (the editor's command channel; started by hand, VtRecorder records "
                                 "with -c 1, see --help)");
    }
}

void runCommandLine(RecorderLib::DezEzizezod& facade) {
    // Installed first: a signal during the start still stops the recording once it runs.
    StopSignals const signals(RunLoop::main());
    // Recording with no place to keep it would only tell at its end: a refused bundle ends the run.
    if (!facade.prepare()) {
        exitCode = kExitError;
        return;
    }
    facade.start();
    // Failures the capture inputs report on their own threads stop the recording on this thread.
    RunLoop::main().addTimer(CarbonWaitFunction::kWaitSeconds, CarbonWaitFunction::kWaitSeconds,
                             [&facade] { facade.captureEngine()->processInputErrors(); });
    HotKeys const keys(RunLoop::main(), std::cout);
    if (!keys.installed())
        VtLog::error("hot keys: ", keys.why());
    RunLoop::main().run();
    facade.stop();
}

} // namespace

int recorderMain(int argc, char const* const* argv) {
    // Taken before anything else: an editor that is gone before the first wait step must be noticed.
    pid_t const parentAtStart = ::getppid();
    // Made first, on the main thread: the project conversion posts its work to this loop.
    RunLoop::main();

    RecorderLib::RecorderSettings settings;
    int commandLineMode = 0;
    if (!CommandLine::parse(argc, argv, settings, commandLineMode, std::cout))
        return exitCode;
    if (settings.debugAttachSleepSeconds() > 0)
        std::this_thread::sleep_for(std::chrono::seconds(settings.debugAttachSleepSeconds()));

    RecorderLib::DezEzizezod facade;
    StatePrinter printer(facade);
    facade.captureEngine()->addObserver(&printer);
    facade.setSettings(settings);
    TimerHelper const diskWatch(settings.outputFolder().str());

    try {
        if (commandLineMode == 0)
            runCommandChannel(facade, parentAtStart);
        else
            runCommandLine(facade);
    } catch (std::exception const& error) {
        // A command the engine refused (a recorder without inputs cannot prepare) or a broken command
        // channel: the run cannot go on, but what was recorded is kept.
        std::cout << "exception.what() = " << error.what() << std::endl;
        exitCode = kExitError;
        if (facade.isRecording() || facade.isPaused()) {
            try {
                facade.stop();
            } catch (std::exception const& stopError) {
                std::cout << "exception.what() = " << stopError.what() << std::endl;
            }
        }
    }

    if (!facade.bundleRefusal().empty())
        std::cout << "VtRecorder: nothing was recorded: " << facade.bundleRefusal() << "." << std::endl;
    std::string const errorText = facade.errorText().str();
    if (!errorText.empty() && exitCode == kExitFinished) {
        exitCode = kExitError;
        RecorderErrorFile::writeRecordingDataMissing(errorText);
    }
    facade.captureEngine()->removeObserver(&printer);
    return exitCode;
}

} // namespace VtRecorder
