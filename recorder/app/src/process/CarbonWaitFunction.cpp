#include "process/CarbonWaitFunction.h"

#include "facade/DezEzizezod.h"
#include "process/ProcessState.h"
#include "process/RecorderErrorFile.h"
#include "process/RunLoop.h"
#include "process/StatePrinter.h"
#include "recorder/Recorder.h"
#include "recorderipc/EventLoop.h"

#include <csignal>
#include <unistd.h>

namespace VtRecorder {

CarbonWaitFunction::CarbonWaitFunction(RecorderLib::DezEzizezod& facade, VtRecorderIPC::EventLoop& loop,
                                       RunLoop& runLoop, pid_t parentAtStart, std::ostream& out)
    : m_facade(facade), m_loop(loop), m_runLoop(runLoop), m_parentAtStart(parentAtStart), m_out(out) {}

CarbonWaitFunction::~CarbonWaitFunction() {
    if (m_wakeDescriptor >= 0)
        m_runLoop.removeReadWatch(m_wakeDescriptor);
}

void CarbonWaitFunction::wakeOn(int descriptor) {
    if (m_wakeDescriptor >= 0)
        m_runLoop.removeReadWatch(m_wakeDescriptor);
    m_wakeDescriptor = descriptor;
    // The command loop drains the descriptor once the slice has ended.
    if (m_wakeDescriptor >= 0)
        m_runLoop.addReadWatch(m_wakeDescriptor, [this] { m_runLoop.quit(); });
}

int CarbonWaitFunction::execute() {
    pid_t const parent = ::getppid();
    // An editor that ended before the recorder took its parent's id left it with the first process.
    if (parent != m_parentAtStart || parent == 1) {
        // The editor is gone: nobody will stop this recording. The default action of the signal ends
        // the process at once.
        ::kill(::getpid(), SIGTERM);
    }

    // Failures the capture inputs reported on their own threads are acted on here, on the thread that
    // drives the engine.
    m_facade.captureEngine()->processInputErrors();

    if (diskFullFlag) {
        handleDiskFull();
        m_loop.abortRun();
    } else if (!m_facade.errorText().empty()) {
        StatePrinter::printLine(m_out, "Error occurred in Recorder");
        exitCode = kExitError;
        m_loop.abortRun();
    }
    return m_runLoop.runOnce(kWaitSeconds);
}

void CarbonWaitFunction::handleDiskFull() {
    if (m_diskFullHandled)
        return;
    m_diskFullHandled = true;
    // A paused recording is kept like a running one: aborting it would delete what was recorded.
    if (m_facade.isRecording() || m_facade.isPaused()) {
        exitCode = kExitError;
        StatePrinter::printLine(m_out, "No free space - true to recorder stop");
        m_facade.stop();
        RecorderErrorFile::writeDiskFullWhileRecording();
    } else {
        StatePrinter::printLine(m_out, "No free space - true to abort loop");
        m_facade.abort();
        exitCode = kExitError;
        RecorderErrorFile::writeDiskFullBeforeRecording();
    }
}

} // namespace VtRecorder
