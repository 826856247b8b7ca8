// The messages between the extractor front ends and their actors: the codes and the payload types.
// Payloads are heap objects owned by the message that carries them.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>

namespace AudioSiphon {

enum ExtractorMessageCode : std::int32_t {
    kGetChannelLayout = 0,
    kChannelLayout = 1,
    kSetChannelLayoutTag = 2,
    kSetChannelLayout = 3,
    kGetStreamDescription = 4,
    kStreamDescription = 5,
    kSetStreamDescription = 6,
    kSetLocation = 7,
    kGetLocation = 8,
    kLocation = 9,
    kClearBuffers = 10,
    kFillBuffer = 11,
    kBufferFilled = 12,
    kDecodeChunk = 13,
    kPrefill = 14,
    // The actor could not carry out a request that a caller waits for (the decoder failed or was
    // never made); the caller takes its fallback answer.
    kRequestFailed = 15,
};

template <class T> struct SoloBuffer { T value; };

struct PrefillBufferBuffer {
    std::uint32_t frames;
    std::uint32_t clientID;
};

struct FillBufferBuffer {
    std::uint32_t frames;
    AudioBufferList* list;
    std::uint32_t clientID;
};

} // namespace AudioSiphon
