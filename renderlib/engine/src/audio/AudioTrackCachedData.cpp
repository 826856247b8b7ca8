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
    auto& shared = m_extractors[path];
    if (!shared) {
        try {
            shared = std::make_shared<QuicktimeMovieAudioExtractor>(path, 0, m_format);
        } catch (...) {
            m_extractors.erase(path);
            throw;
        }
    }
    return std::make_unique<QuicktimeAudioExtractorInfo>(shared);
}

} // namespace VtRenderLib
