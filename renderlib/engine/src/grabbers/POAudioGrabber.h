// Pulls a project's mixed sound from its render graph, from the start of the timeline, and hands it
// over in the format the exporter asks for (interleaved 32-bit float or 16-bit integers, at the
// graph's rate and channel count). Each grab continues where the last one ended. One export thread.
#pragma once

#include "engine/grabbers/AudioGrabber.h"

#include <memory>
#include <vector>

namespace VtRenderLib {

class POTimeline;

class POAudioGrabber : public AudioGrabber {
public:
    // Throws VtRenderLibException when the format is not one it can deliver.
    static std::shared_ptr<POAudioGrabber> create(std::shared_ptr<POTimeline> timeline,
                                                  AudioStreamBasicDescription const& format);
    ~POAudioGrabber() override;

    AudioStreamBasicDescription outputASBD() override { return m_format; }
    std::uint32_t grabQTAudio(AudioBufferList* bufferList, std::uint32_t frameCount) override;

private:
    POAudioGrabber(std::shared_ptr<POTimeline> timeline, AudioStreamBasicDescription const& format);
    void init();

    struct Scratch;
    std::shared_ptr<POTimeline> m_timeline;
    AudioStreamBasicDescription m_format;
    std::unique_ptr<Scratch> m_scratch;
    std::int64_t m_position = 0;
};

} // namespace VtRenderLib
