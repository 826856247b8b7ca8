// A single-client extractor over an MP3 audio file (read with libsndfile here) instead of a movie.
// Made only through create(); owned by the caller; one thread at a time. Reads past the end deliver
// silence and the count asked for.
#pragma once

#include "audiosiphon/MovieAudioExtractor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AudioSiphon {

namespace platform {
class AudioFile;
}

class EAFAudioExtractor : public MovieAudioExtractor {
public:
    // True when the file name ends in ".mp3" (case matters).
    static bool canOpenFile(std::string const& path);
    // Null when the file cannot be opened.
    static EAFAudioExtractor* create(std::string const& path);
    ~EAFAudioExtractor() override;

    // A cleared layout without descriptions.
    AudioChannelLayoutWrapper getAudioChannelLayout() override;
    void setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) override;
    // Does nothing.
    void setAudioChannelLayout(std::uint32_t layoutTag) override;
    // The file's own format, not the client format.
    AudioStreamBasicDescription getAudioStreamBasicDescription() override;
    // The format reads deliver.
    void setAudioStreamBasicDescription(AudioStreamBasicDescription format) override;
    void registerMovieInsert(QTAudioContextInsertRegistryInfo info) override;
    // Always seeks, with the MP3 lead-in before the frame.
    void setExtractionLocation(std::int64_t frame) override;
    std::int64_t extractionLocation() const override;
    void clearBuffers() override;
    // Always `frames`: what the file holds, then silence.
    std::uint32_t fillBuffer(std::uint32_t frames, AudioBufferList* list) override;
    void prefillBuffer(std::uint32_t frames) override;

private:
    explicit EAFAudioExtractor(std::unique_ptr<platform::AudioFile> file);
    void discard(std::int64_t frames);

    std::unique_ptr<platform::AudioFile> m_file;
};

} // namespace AudioSiphon
