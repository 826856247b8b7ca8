// The disk watch: once a second, while the main loop runs, looks at the free space of the volume that
// holds the output folder and raises diskFullFlag below 300 MiB. Made by the recorder's main program
// for the whole run; main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace VtRecorder {

class RunLoop;

class TimerHelper {
public:
    static constexpr double kFirstDelaySeconds = 1.0;
    static constexpr double kPeriodSeconds = 1.0;
    static constexpr double kFullBelowMiB = 300.0;

    // Installs the timer on the loop (the main loop by default); it stays there.
    explicit TimerHelper(std::string outputFolder);
    TimerHelper(std::string outputFolder, RunLoop& loop);
    TimerHelper(TimerHelper const&) = delete;
    TimerHelper& operator=(TimerHelper const&) = delete;

    // One look at the volume; silent when its attributes cannot be read (an empty or missing path).
    void diskSpacePoll();

    static bool isFull(std::uint64_t freeBytes);

private:
    std::string m_outputFolder;
};

} // namespace VtRecorder
