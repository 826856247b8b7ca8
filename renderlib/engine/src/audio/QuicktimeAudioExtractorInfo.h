// One client of a file's shared background extraction, presented as a plain extractor: reads, seeks
// and read-ahead go to the shared extractor under the client's id, while the format and layout stay
// as the shared extraction was made. Owned by one clip renderer; its reads run on the audio thread.
#pragma once

#include "audiosiphon/MovieAudioExtractor.h"

#include <cstdint>
#include <memory>

namespace VtRenderLib {

class QuicktimeMovieAudioExtractor;

class QuicktimeAudioExtractorInfo : public AudioSiphon::MovieAudioExtractor {
public:
    // Registers a new client with the shared extraction's format (id 0 when that fails).
    explicit QuicktimeAudioExtractorInfo(std::shared_ptr<QuicktimeMovieAudioExtractor> shared);
    // Removes the client.
    ~QuicktimeAudioExtractorInfo() override;
    QuicktimeAudioExtractorInfo(QuicktimeAudioExtractorInfo const&) = delete;
    QuicktimeAudioExtractorInfo& operator=(QuicktimeAudioExtractorInfo const&) = delete;

    AudioSiphon::AudioChannelLayoutWrapper getAudioChannelLayout() override;
    AudioSiphon::AudioStreamBasicDescription getAudioStreamBasicDescription() override;
    void setExtractionLocation(std::int64_t frame) override;
    std::int64_t extractionLocation() const override;
    void clearBuffers() override;
    std::uint32_t fillBuffer(std::uint32_t frames, AudioSiphon::AudioBufferList* list) override;
    void prefillBuffer(std::uint32_t frames) override;

    // The shared extraction's format is fixed when it is made: these do nothing.
    void setAudioChannelLayout(AudioSiphon::AudioChannelLayoutWrapper const& layout) override;
    void setAudioChannelLayout(std::uint32_t layoutTag) override;
    void setAudioStreamBasicDescription(AudioSiphon::AudioStreamBasicDescription format) override;
    void registerMovieInsert(AudioSiphon::QTAudioContextInsertRegistryInfo info) override;

    std::uint32_t clientID() const { return m_id; }
    std::shared_ptr<QuicktimeMovieAudioExtractor> const& shared() const { return m_shared; }

private:
    std::shared_ptr<QuicktimeMovieAudioExtractor> m_shared;
    std::uint32_t m_id = 0;
};

} // namespace VtRenderLib
