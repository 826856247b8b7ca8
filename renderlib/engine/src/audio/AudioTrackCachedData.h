// The extractor cache of one audio render track: one shared background extraction per file, read by
// every clip of that file on the track as its own client. Entries live as long as the cache. Used
// by the track's renderers: on the thread that builds the render graph, and on the audio-output
// thread for clients made as playback reaches their clips; one lock guards the entries.
#pragma once

#include "audiosiphon/MovieAudioExtractor.h"
#include "engine/audio/CoreAudio.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace VtRenderLib {

class QuicktimeMovieAudioExtractor;

class AudioTrackCachedData {
public:
    static std::shared_ptr<AudioTrackCachedData> create(AudioStreamBasicDescription const& format);

    // A new client of the file's shared extraction, made on first use. Throws what the extraction
    // library throws for a file it cannot open.
    std::unique_ptr<AudioSiphon::MovieAudioExtractor> createExtractorForFilename(std::string const& path);

    AudioStreamBasicDescription const& format() const { return m_format; }
    std::size_t numSharedExtractors() const;

private:
    explicit AudioTrackCachedData(AudioStreamBasicDescription const& format) : m_format(format) {}

    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<QuicktimeMovieAudioExtractor>> m_extractors;
    AudioStreamBasicDescription m_format;
};

} // namespace VtRenderLib
