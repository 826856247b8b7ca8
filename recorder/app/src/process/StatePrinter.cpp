/*
 * On each notification the engine is asked for its state, which becomes one line of text; a stop
 * may add a second line with the frame count. Both go through the same locked write.
 */
#include "process/StatePrinter.h"

#include "facade/DezEzizezod.h"
#include "recorder/Recorder.h"

#include <iostream>
#include <mutex>
#include <string>

namespace VtRecorder {

StatePrinter::StatePrinter(RecorderLib::DezEzizezod& facade) : StatePrinter(facade, std::cout) {}

// Only references are kept: the facade and the stream must outlive the printer.
StatePrinter::StatePrinter(RecorderLib::DezEzizezod& facade, std::ostream& out)
    : m_facade(facade), m_out(out) {}

void StatePrinter::observerUpdate() {
    // The engine pointer is used unchecked, so the facade must hold an engine whenever a
    // notification arrives.
    KryCapture::Recorder const& engine = *m_facade.captureEngine();
    printLine(m_out, lineFor(engine.state()));
    if (engine.state() == KryCapture::Recorder::Stopped) {
        // Said at the end of every recording of pictures, also when none was missed, so that a
        // reader of the lines need not tell a silent recorder from a complete recording.
        KryStreamData::CapturedFrames const frames = engine.capturedFrames();
        // With no frame due there were no pictures to miss, and the line is left out.
        if (frames.due > 0)
            printLine(m_out, framesLine(frames).c_str());
    }
}

std::string StatePrinter::framesLine(KryStreamData::CapturedFrames const& frames) {
    std::string line = "%framesMissed " + std::to_string(frames.missed) + " of " + std::to_string(frames.due);
    if (frames.missed > 0)
        line += " frames were not captured; the machine was too busy";
    return line;
}

char const* StatePrinter::lineFor(std::int32_t state) {
    switch (state) {
    case KryCapture::Recorder::Prepared:
        return "%prepared";
    case KryCapture::Recorder::Running:
        return "%running";
    case KryCapture::Recorder::Paused:
        return "%paused";
    case KryCapture::Recorder::Stopped:
        return "%stopped";
    default:
        return "unrecognized state change";
    }
}

void StatePrinter::printLine(std::ostream& out, char const* text) {
    // One mutex serves all printers and streams, since lines of different callers may end up on
    // the same output.
    static std::mutex lineMutex;
    std::string const line = std::string(text) + "\n";
    std::lock_guard<std::mutex> const lock(lineMutex);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    // Without the flush, a program reading through a pipe could get the line much later.
    out.flush();
}

} // namespace VtRecorder
