// Prints the capture engine's state as a status line on standard output at every state change:
// "%prepared", "%running", "%paused", "%stopped", anything else "unrecognized state change"; after
// "%stopped" of a recording with pictures, "%framesMissed N of M" with the frames it missed. Attached
// to the facade's capture engine by the recorder's main program before the first command and detached
// before the facade goes. Runs on the thread on which the engine notifies.
#pragma once

#include "krystreamdata/CapturedFramesFile.h"
#include "recorder/CaptureHandler.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace RecorderLib {
class DezEzizezod;
}

namespace VtRecorder {

class StatePrinter : public KryCapture::Observer {
public:
    explicit StatePrinter(RecorderLib::DezEzizezod& facade);
    StatePrinter(RecorderLib::DezEzizezod& facade, std::ostream& out);

    void observerUpdate() override;

    // The line of an engine state, without its line feed.
    static char const* lineFor(std::int32_t state);
    // "%framesMissed 3 of 90 frames were not captured; the machine was too busy", or
    // "%framesMissed 0 of 90" when every frame was captured.
    static std::string framesLine(KryStreamData::CapturedFrames const& frames);
    // Writes the text and a line feed in one piece and flushes: lines from different threads never mix.
    static void printLine(std::ostream& out, char const* text);

private:
    RecorderLib::DezEzizezod& m_facade;
    std::ostream& m_out;
};

} // namespace VtRecorder
