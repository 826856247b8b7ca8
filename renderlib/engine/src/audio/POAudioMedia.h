// What the audio render track holds of every audio render object: it prepares the clip's sound for
// playback from a time and writes the clip's samples for the frames of one render call. Clip times
// are whole ticks of the clip's own (parametric) time. Rendering runs on the audio-output thread,
// preparing on the thread that starts playback or a grab.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {
class AudioMedia;
}

namespace VtRenderLib {

class POAudioMedia {
public:
    virtual ~POAudioMedia();

    virtual void prepareAudioForPlayback(long long clipTime) = 0;
    // Writes frameCount frames from the clip time on into the list (44100 Hz, two channels of
    // 32-bit float, one buffer a channel).
    virtual void renderAudio(long long clipTime, std::uint32_t frameCount,
                             AudioSiphon::AudioBufferList* list) = 0;
    // Starts filling the read-ahead buffers; true when it did.
    virtual bool prefillBuffers(long long position, std::uint32_t frameCount) = 0;
    virtual void prepareToExitRendering() = 0;

    std::shared_ptr<VtMediaLib::AudioMedia const> const& audioMedia() const;

protected:
    explicit POAudioMedia(std::shared_ptr<VtMediaLib::AudioMedia const> media);
    POAudioMedia(POAudioMedia const&) = delete;
    POAudioMedia& operator=(POAudioMedia const&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRenderLib
