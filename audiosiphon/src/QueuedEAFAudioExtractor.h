// An MP3 audio file behind the multi-client interface, for one client: IDs are ignored and none can
// be made. Made only through create(); owned by the caller; works on the calling thread.
#pragma once

#include "audiosiphon/EAFAudioExtractor.h"
#include "audiosiphon/QueuedAudioExtractor.h"

#include <memory>
#include <string>

namespace AudioSiphon {

class QueuedEAFAudioExtractor : public QueuedAudioExtractor {
public:
    static bool canOpenFile(std::string const& path);
    // Null when the file cannot be opened.
    static QueuedEAFAudioExtractor* create(std::string const& path);

    // Always false; the ID is left as it was.
    bool createBufferForID(std::uint32_t* id, AudioStreamBasicDescription format) override;
    void removeUniqueID(std::uint32_t id) override;
    AudioChannelLayoutWrapper getAudioChannelLayout() override;
    void setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) override;
    void setAudioChannelLayout(std::uint32_t layoutTag) override;
    AudioStreamBasicDescription getAudioStreamBasicDescription() override;
    void setAudioStreamBasicDescription(AudioStreamBasicDescription format) override;
    void registerMovieInsert(QTAudioContextInsertRegistryInfo info) override;
    void setExtractionLocation(std::int64_t frame, std::uint32_t id) override;
    std::int64_t extractionLocation(std::uint32_t id) const override;
    void clearBuffers(std::uint32_t id) override;
    std::uint32_t fillBuffer(std::uint32_t frames, AudioBufferList* list, std::uint32_t id) override;
    void prefillBuffer(std::uint32_t frames, std::uint32_t id) override;

private:
    explicit QueuedEAFAudioExtractor(std::unique_ptr<EAFAudioExtractor> extractor);
    std::unique_ptr<EAFAudioExtractor> m_extractor;
};

} // namespace AudioSiphon
