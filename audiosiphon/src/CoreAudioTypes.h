// The audio records that the extractors and their callers exchange: buffer lists, stream descriptions
// and channel layouts, laid out field for field as the desktop audio interfaces have them, so that
// buffers made here can be handed on unchanged. Plain values with no owner of their own.
#pragma once

#include <cstdint>

namespace AudioSiphon {

struct AudioBuffer {
    std::uint32_t mNumberChannels;
    // The number of valid bytes in mData.
    std::uint32_t mDataByteSize;
    void* mData;
};

// A variable-length record: mNumberBuffers buffers follow, of which the declaration shows the first.
struct AudioBufferList {
    std::uint32_t mNumberBuffers;
    AudioBuffer mBuffers[1];
};

struct AudioStreamBasicDescription {
    double mSampleRate;
    std::uint32_t mFormatID;
    std::uint32_t mFormatFlags;
    std::uint32_t mBytesPerPacket;
    std::uint32_t mFramesPerPacket;
    std::uint32_t mBytesPerFrame;
    std::uint32_t mChannelsPerFrame;
    std::uint32_t mBitsPerChannel;
    std::uint32_t mReserved;
};

struct AudioChannelDescription {
    std::uint32_t mChannelLabel;
    std::uint32_t mChannelFlags;
    float mCoordinates[3];
};

// A variable-length record: mNumberChannelDescriptions descriptions follow the header.
struct AudioChannelLayout {
    std::uint32_t mChannelLayoutTag;
    std::uint32_t mChannelBitmap;
    std::uint32_t mNumberChannelDescriptions;
    AudioChannelDescription mChannelDescriptions[1];
};

static_assert(sizeof(AudioBuffer) == 16);
static_assert(sizeof(AudioStreamBasicDescription) == 40);
static_assert(sizeof(AudioChannelDescription) == 20);
static_assert(sizeof(AudioChannelLayout) == 32);

constexpr std::uint32_t kAudioFormatLinearPCM = 0x6C70636D;  // 'lpcm'
constexpr std::uint32_t kAudioFormatMPEGLayer3 = 0x2E6D7033; // '.mp3'

constexpr std::uint32_t kAudioFormatFlagIsFloat = 1u << 0;
constexpr std::uint32_t kAudioFormatFlagIsBigEndian = 1u << 1;
constexpr std::uint32_t kAudioFormatFlagIsSignedInteger = 1u << 2;
constexpr std::uint32_t kAudioFormatFlagIsPacked = 1u << 3;
constexpr std::uint32_t kAudioFormatFlagIsNonInterleaved = 1u << 5;

// Layout tags: the high 16 bits name the layout, the low 16 bits give its channel count.
constexpr std::uint32_t kAudioChannelLayoutTag_UseChannelDescriptions = 0;
constexpr std::uint32_t kAudioChannelLayoutTag_UseChannelBitmap = 1u << 16;
constexpr std::uint32_t kAudioChannelLayoutTag_Mono = (100u << 16) | 1;
constexpr std::uint32_t kAudioChannelLayoutTag_Stereo = (101u << 16) | 2;

// Channel bitmap bits (the same bits as a WAVE file's channel mask).
constexpr std::uint32_t kAudioChannelBit_Left = 1u << 0;
constexpr std::uint32_t kAudioChannelBit_Right = 1u << 1;
constexpr std::uint32_t kAudioChannelBit_Center = 1u << 2;
constexpr std::uint32_t kAudioChannelBit_LFEScreen = 1u << 3;

} // namespace AudioSiphon
