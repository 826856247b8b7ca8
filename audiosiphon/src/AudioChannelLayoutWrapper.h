// An owned copy of a variable-length AudioChannelLayout, so that layouts can travel by value between
// the caller and the extractors. Copies are deep; one thread at a time.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstddef>
#include <cstdint>

namespace AudioSiphon {

class AudioChannelLayoutWrapper {
public:
    // A cleared layout: tag kAudioChannelLayoutTag_UseChannelDescriptions, no bitmap, no descriptions.
    AudioChannelLayoutWrapper();
    // A copy of `layout`; null gives an empty wrapper.
    explicit AudioChannelLayoutWrapper(AudioChannelLayout const* layout);
    AudioChannelLayoutWrapper(AudioChannelLayoutWrapper const& other);
    AudioChannelLayoutWrapper& operator=(AudioChannelLayoutWrapper const& other);
    ~AudioChannelLayoutWrapper();

    AudioChannelLayout* ptr() { return m_layout; }
    AudioChannelLayout const* ptr() const { return m_layout; }
    AudioChannelLayout* operator->() { return m_layout; }
    AudioChannelLayout const* operator->() const { return m_layout; }

    // 0 when empty, else the record with its descriptions.
    std::size_t byteSize() const;

    // A new wrapper, owned by the caller, holding a cleared layout with room for `descriptions`.
    static AudioChannelLayoutWrapper* createEmptyLayout(std::uint32_t descriptions);

    static std::size_t byteSizeFor(std::uint32_t descriptions);

private:
    AudioChannelLayout* m_layout = nullptr;
};

} // namespace AudioSiphon
