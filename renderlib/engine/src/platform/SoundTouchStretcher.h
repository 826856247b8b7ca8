// Time-stretching and pitch-shifting of float audio with libsoundtouch, for the time-stretch and
// pitch units. Channels are handed over as separate arrays (non-interleaved) and interleaved here.
// One thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace VtRenderLib::platform {

class SoundTouchStretcher {
public:
    SoundTouchStretcher(std::uint32_t channels, double sampleRate);
    ~SoundTouchStretcher();
    SoundTouchStretcher(SoundTouchStretcher const&) = delete;
    SoundTouchStretcher& operator=(SoundTouchStretcher const&) = delete;

    // Output runs at `tempo` times the input's speed (0.5 lasts twice as long), pitch kept.
    void setTempo(double tempo);
    void setPitchSemiTones(double semiTones);
    // Frames of output the stretcher holds back before its first output.
    std::uint32_t initialLatencyFrames() const;

    void put(float const* const* channels, std::uint32_t frames);
    // Up to `frames` frames into the channel arrays; returns the frames written.
    std::uint32_t receive(float* const* channels, std::uint32_t frames);
    std::uint32_t available() const;
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRenderLib::platform
