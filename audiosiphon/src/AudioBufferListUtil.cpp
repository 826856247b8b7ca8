#include "audiosiphon/AudioBufferListUtil.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace AudioSiphon {

namespace {

// The list record with room for `buffers` buffers, cleared; never smaller than the declared record.
AudioBufferList* allocateList(std::uint32_t buffers) {
    std::size_t const bytes =
        offsetof(AudioBufferList, mBuffers) + sizeof(AudioBuffer) * (buffers > 0 ? buffers : 1);
    void* memory = std::calloc(1, bytes);
    if (!memory)
        throw std::bad_alloc();
    return static_cast<AudioBufferList*>(memory);
}

void* allocateSamples(std::size_t bytes) {
    // malloc(0) may hand back null; a zero-sized buffer still gets a block of its own.
    void* memory = std::malloc(bytes > 0 ? bytes : 1);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

} // namespace

void createAudioBufferList(std::uint32_t frames, AudioStreamBasicDescription format, AudioBufferList** list) {
    std::uint32_t const bytesPerChannel = frames * (format.mBitsPerChannel / 8);
    AudioBufferList* made = nullptr;
    if (format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) {
        made = allocateList(format.mChannelsPerFrame);
        made->mNumberBuffers = format.mChannelsPerFrame;
        for (std::uint32_t i = 0; i < format.mChannelsPerFrame; ++i) {
            made->mBuffers[i].mNumberChannels = 1;
            made->mBuffers[i].mDataByteSize = bytesPerChannel;
            try {
                made->mBuffers[i].mData = allocateSamples(bytesPerChannel);
            } catch (...) {
                made->mNumberBuffers = i;
                cleanupAudioBufferList(&made);
                throw;
            }
        }
    } else {
        made = allocateList(1);
        made->mNumberBuffers = 1;
        made->mBuffers[0].mNumberChannels = format.mChannelsPerFrame;
        made->mBuffers[0].mDataByteSize = bytesPerChannel * format.mChannelsPerFrame;
        try {
            made->mBuffers[0].mData = allocateSamples(made->mBuffers[0].mDataByteSize);
        } catch (...) {
            std::free(made);
            throw;
        }
    }
    *list = made;
}

void cleanupAudioBufferList(AudioBufferList** list) {
    AudioBufferList* const owned = *list;
    for (std::uint32_t i = 0; i < owned->mNumberBuffers; ++i)
        std::free(owned->mBuffers[i].mData);
    std::free(owned);
    *list = nullptr;
}

void zeroOutBufferList(AudioBufferList* list) {
    for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i)
        std::memset(list->mBuffers[i].mData, 0, list->mBuffers[i].mDataByteSize);
}

void fadeInFloatNonInterleavedBufferList(AudioBufferList* list, std::uint32_t frames) {
    for (std::uint32_t step = 0; step < frames; ++step) {
        float const gain = static_cast<float>(step) / static_cast<float>(frames);
        for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i)
            static_cast<float*>(list->mBuffers[i].mData)[step] *= gain;
    }
}

void fadeOutFloatNonInterleavedBufferList(AudioBufferList* list, std::uint32_t frames) {
    if (list->mNumberBuffers == 0)
        return;
    std::uint32_t const samples = list->mBuffers[0].mDataByteSize / 4;
    for (std::uint32_t step = 0; step < frames; ++step) {
        float const gain = static_cast<float>(step) / static_cast<float>(frames);
        for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i)
            static_cast<float*>(list->mBuffers[i].mData)[samples - 1 - step] *= gain;
    }
}

} // namespace AudioSiphon
