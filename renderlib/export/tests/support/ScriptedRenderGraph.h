// A render graph whose frames and sound follow a script: the frame of tick t is a flat colour that
// names t (blue = t), inside a white canvas border of `border` pixels, and the sound a 441 Hz
// tone. It stands in for the playback engine's graph where a test needs pictures it can name tick by
// tick and exact canvas sizes. Installed for the scope of one test.
#pragma once

#include "export/ExportRenderGraph.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace VtExportTest {

struct GraphScript {
    int canvasWidth = 64;
    int canvasHeight = 48;
    // Pixels of white along the canvas edges (0: the whole frame is the tick's colour).
    int border = 0;
    std::set<std::int64_t> tocTimes;
    double sampleRate = 44100;
    std::uint32_t channels = 2;
    // The sound grabber throws VtRenderLibException when asked for sound at or past this sample frame
    // (-1: never), as a mix whose source cannot be read does.
    std::int64_t soundFailsAt = -1;
    // Sound asked for at or past this sample frame (-1: none) takes `slowSoundTakes` to mix, as a
    // mix of many sources may: the writer then hands its buffer back before the mix is done.
    std::int64_t slowSoundFrom = -1;
    std::chrono::milliseconds slowSoundTakes{0};
    // Sample frames of sound the sound grabber handed out.
    std::shared_ptr<std::int64_t> soundFramesGrabbed = std::make_shared<std::int64_t>(0);
    // Ticks whose frame the grabbers were asked for, in order.
    std::shared_ptr<std::vector<std::int64_t>> grabbed = std::make_shared<std::vector<std::int64_t>>();
};

// The blue value of a tick's frame (its red and green are fixed).
inline std::uint8_t blueOfTick(std::int64_t tick) {
    return static_cast<std::uint8_t>((tick * 37) % 200 + 20);
}

class ScopedScriptedRenderGraph {
public:
    explicit ScopedScriptedRenderGraph(GraphScript script);
    ~ScopedScriptedRenderGraph();
    GraphScript const& script() const { return m_script; }

private:
    GraphScript m_script;
};

} // namespace VtExportTest
