// The messages between an ActorLoader and its LoaderActor: codes and payloads, each payload owned by the
// message that carries it.
#pragma once

#include "cueline/FourCharCode.h"
#include "waveform/FileReader.h"
#include "waveform/Observer.h"
#include "waveform/PeakBuffer.h"

#include <cstdint>
#include <memory>

namespace VtWaveformLib {

struct StartLoadingBuffer {
    Observer* observer;
    FileReader* reader;
    double start;
    double stop;
    double resolution;
};

struct ObserverBuffer {
    Observer* observer;
};

struct WaveformBuffer {
    Observer* observer;
    std::shared_ptr<PeakBuffer> waveform;
};

struct BoolBuffer {
    bool value;
};

namespace LoaderCode {
constexpr std::int32_t kStartLoading = 0;
constexpr std::int32_t kCancelLoading = 1;
constexpr std::int32_t kGrabWaveform = 2;
constexpr std::int32_t kWaveform = 3;
constexpr std::int32_t kHasRunningJobs = 4;
constexpr std::int32_t kRunningJobs = 5;
constexpr std::int32_t kHasRunningJob = 6;
constexpr std::int32_t kRunningJob = 7;
// From the actor to itself: process one slice.
constexpr std::int32_t kFlush = Cueline::fourCharCode("flsh");
constexpr std::int32_t kQuit = Cueline::fourCharCode("quit");
} // namespace LoaderCode

} // namespace VtWaveformLib
