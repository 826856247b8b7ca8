// One file's shared background extraction: a queued extractor of the extraction library decoding the
// file in 1470-frame chunks into the track's format, mono or stereo as the format has it. Each clip of
// the file on a track reads it as its own client. Made and used by the track's renderers (main thread
// to make clients, audio thread to read).
#pragma once

#include "audiosiphon/QueuedAudioExtractor.h"
#include "engine/audio/CoreAudio.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VtRenderLib {

class QuicktimeMovieAudioExtractor {
public:
    // Throws what the extraction library throws for a file it cannot open.
    QuicktimeMovieAudioExtractor(std::string const& path, int unused,
                                 AudioStreamBasicDescription const& format);

    std::shared_ptr<AudioSiphon::QueuedAudioExtractor> const& extractor() const { return m_extractor; }
    // A new client reading in the format; 0 when it cannot be registered.
    std::uint32_t createUniqueID(AudioStreamBasicDescription const& format);
    void removeUniqueID(std::uint32_t id);

private:
    std::shared_ptr<AudioSiphon::QueuedAudioExtractor> m_extractor;
};

} // namespace VtRenderLib
