// Sound format records as the audio track and its compressor exchange them: stream descriptions,
// packet descriptions, buffer lists and the input procedure that feeds a compressor. Plain values.
#pragma once

#include "moviewriter/MovieTypes.h"

#include <cstdint>

namespace VtRenderLib {

constexpr OSType kAudioFormatLinearPCM = fourCharCode("lpcm");
constexpr OSType kAudioFormatMPEG4AAC = fourCharCode("aac ");
constexpr uint32_t kAudioFormatFlagIsSignedInteger = 0x4;
constexpr uint32_t kAudioFormatFlagIsPacked = 0x8;

// 40 bytes, as the compressor's input and output description properties carry it.
struct AudioStreamBasicDescription {
    double mSampleRate = 0;
    uint32_t mFormatID = 0;
    uint32_t mFormatFlags = 0;
    uint32_t mBytesPerPacket = 0;
    uint32_t mFramesPerPacket = 0;
    uint32_t mBytesPerFrame = 0;
    uint32_t mChannelsPerFrame = 0;
    uint32_t mBitsPerChannel = 0;
    uint32_t mReserved = 0;
};
static_assert(sizeof(AudioStreamBasicDescription) == 40);

// Interleaved, packed, signed 16-bit linear PCM: what the encoders and sound tracks take.
inline AudioStreamBasicDescription packedInt16Format(double sampleRate, uint32_t channels) {
    AudioStreamBasicDescription format;
    format.mSampleRate = sampleRate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    format.mChannelsPerFrame = channels;
    format.mBitsPerChannel = 16;
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = format.mBytesPerPacket = 2 * channels;
    return format;
}

// 16 bytes: where one packet lies in a buffer.
struct AudioStreamPacketDescription {
    int64_t mStartOffset = 0;
    uint32_t mVariableFramesInPacket = 0;
    uint32_t mDataByteSize = 0;
};
static_assert(sizeof(AudioStreamPacketDescription) == 16);

struct AudioBuffer {
    uint32_t mNumberChannels = 0;
    uint32_t mDataByteSize = 0;
    void* mData = nullptr;
};

struct AudioBufferList {
    uint32_t mNumberBuffers = 0;
    AudioBuffer mBuffers[1];
};

// Asked for *ioNumberDataPackets packets of input; sets how many it gave (0: no more) and points
// ioData's buffer at them. A status other than 0 ends the compression with that status.
using AudioConverterComplexInputDataProc = OSStatus (*)(uint32_t* ioNumberDataPackets,
                                                        AudioBufferList* ioData,
                                                        AudioStreamPacketDescription** outPacketDescriptions,
                                                        void* inUserData);

constexpr uint32_t kAudioChannelLayoutTag_UseChannelDescriptions = 0;
constexpr uint32_t kAudioChannelLayoutTag_UseChannelBitmap = 0x10000;
constexpr uint32_t kAudioChannelLayoutTag_Mono = 0x640001;
constexpr uint32_t kAudioChannelLabel_Mono = 42;

} // namespace VtRenderLib
