#include "process/StatePrinter.h"

#include "facade/DezEzizezod.h"
#include "recorder/Recorder.h"

#include <iostream>
#include <mutex>
#include <string>

namespace VtRecorder {

StatePrinter::StatePrinter(RecorderLib::DezEzizezod& facade) : StatePrinter(facade, std::cout) {}

StatePrinter::StatePrinter(RecorderLib::DezEzizezod& facade, std::ostream& out)
    : m_facade(facade), m_out(out) {}

void StatePrinter::observerUpdate() {
    printLine(m_out, lineFor(m_facade.captureEngine()->state()));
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
    static std::mutex lineMutex;
    std::string const line = std::string(text) + "\n";
    std::lock_guard<std::mutex> const lock(lineMutex);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
}

} // namespace VtRecorder
