/*
 * Hands out per-clip clients of one shared extraction per path, creating the extraction under the
 * lock at the first request and wrapping it afresh for each caller.
 */
#include "engine/audio/AudioTrackCachedData.h"

#include "engine/audio/QuicktimeAudioExtractorInfo.h"
#include "engine/audio/QuicktimeMovieAudioExtractor.h"

namespace VtRenderLib {

std::shared_ptr<AudioTrackCachedData>
AudioTrackCachedData::create(AudioStreamBasicDescription const& format) {
    return std::shared_ptr<AudioTrackCachedData>(new AudioTrackCachedData(format));
}

std::unique_ptr<AudioSiphon::MovieAudioExtractor>
AudioTrackCachedData::createExtractorForFilename(std::string const& path) {
    std::shared_ptr<QuicktimeMovieAudioExtractor> shared;
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        auto& entry = m_extractors[path];
        // Creation stays under the lock, so two threads asking for the same path cannot both start
        // an extraction.
        if (!entry) {
            try {
                entry = std::make_shared<QuicktimeMovieAudioExtractor>(path, 0, m_format);
            } catch (...) {
                // Removes the null entry that operator[] added, so a failed file is not counted
                // and can be tried again.
                m_extractors.erase(path);
                throw;
            }
        }
        // This copy keeps the extraction alive while the client is made outside the lock.
        shared = entry;
    }
    return std::make_unique<QuicktimeAudioExtractorInfo>(shared);
}

std::size_t AudioTrackCachedData::numSharedExtractors() const {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return m_extractors.size();
}

} // namespace VtRenderLib
