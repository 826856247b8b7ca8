// Our channel-layout service: layouts named by tag (the high 16 bits name the layout, the low 16 bits
// give its channel count), by channel bitmap, or by explicit channel descriptions, converted into one
// another as the audio-format property calls do. Stateless; any thread.
#pragma once

#include "engine/audio/CoreAudio.h"

namespace VtRenderLib {

constexpr FourCharCode kAudioFormatProperty_ChannelLayoutForTag = fourCharCode("cmpl");
constexpr FourCharCode kAudioFormatProperty_ChannelLayoutForBitmap = fourCharCode("cmpb");
constexpr FourCharCode kAudioFormatProperty_TagForChannelLayout = fourCharCode("cmpt");
constexpr OSStatus kAudioFormatUnsupportedPropertyError = OSStatus(fourCharCode("prop"));
constexpr OSStatus kAudioFormatUnknownFormatError = OSStatus(fourCharCode("!fmt"));
constexpr OSStatus kAudioFormatBadPropertySizeError = OSStatus(fourCharCode("!siz"));

// Labels of channel descriptions.
constexpr std::uint32_t kAudioChannelLabel_Unknown = 0xFFFFFFFFu;
constexpr std::uint32_t kAudioChannelLabel_Left = 1;
constexpr std::uint32_t kAudioChannelLabel_Right = 2;
constexpr std::uint32_t kAudioChannelLabel_Center = 3;
constexpr std::uint32_t kAudioChannelLabel_LFEScreen = 4;
constexpr std::uint32_t kAudioChannelLabel_LeftSurround = 5;
constexpr std::uint32_t kAudioChannelLabel_RightSurround = 6;
constexpr std::uint32_t kAudioChannelLabel_Mono = 42;
// Discrete channel i is labelled (1 << 16) | i.
constexpr std::uint32_t kAudioChannelLabel_Discrete_0 = 1u << 16;

// Tags beyond the mono and stereo ones of the extraction library.
constexpr std::uint32_t kAudioChannelLayoutTag_Quadraphonic = (108u << 16) | 4;
constexpr std::uint32_t kAudioChannelLayoutTag_MPEG_5_0_A = (117u << 16) | 5;
constexpr std::uint32_t kAudioChannelLayoutTag_MPEG_5_1_A = (121u << 16) | 6;
constexpr std::uint32_t kAudioChannelLayoutTag_DiscreteInOrder = 147u << 16;

// The specifier is the tag, the bitmap (both 4 bytes) or the layout itself (its byte size).
OSStatus AudioFormatGetPropertyInfo(FourCharCode property, std::uint32_t specifierSize, void const* specifier,
                                    std::uint32_t* outSize);
OSStatus AudioFormatGetProperty(FourCharCode property, std::uint32_t specifierSize, void const* specifier,
                                std::uint32_t* ioSize, void* outData);

} // namespace VtRenderLib
