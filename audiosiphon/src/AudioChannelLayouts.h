// The channel-layout services of the audio format interface: layouts named by tag (the high 16 bits
// name the layout, the low 16 bits give its channel count), by channel bitmap, or by explicit channel
// descriptions, converted into one another as the audio-format property calls do. The movie writer
// and the playback engine both expand layouts through them, so one table answers for both.
// Stateless; any thread.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>

namespace AudioSiphon {

using OSStatus = std::int32_t;
using FourCharCode = std::uint32_t;

constexpr FourCharCode kAudioFormatProperty_ChannelLayoutForTag = 0x636D706C;    // 'cmpl'
constexpr FourCharCode kAudioFormatProperty_ChannelLayoutForBitmap = 0x636D7062; // 'cmpb'
constexpr FourCharCode kAudioFormatProperty_TagForChannelLayout = 0x636D7074;    // 'cmpt'
constexpr OSStatus kAudioFormatUnsupportedPropertyError = 0x70726F70;            // 'prop'
constexpr OSStatus kAudioFormatUnknownFormatError = 0x21666D74;                  // '!fmt'
constexpr OSStatus kAudioFormatBadPropertySizeError = 0x2173697A;                // '!siz'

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

// Tags beyond the mono and stereo ones of the audio records.
constexpr std::uint32_t kAudioChannelLayoutTag_Quadraphonic = (108u << 16) | 4;
constexpr std::uint32_t kAudioChannelLayoutTag_MPEG_5_0_A = (117u << 16) | 5;
constexpr std::uint32_t kAudioChannelLayoutTag_MPEG_5_1_A = (121u << 16) | 6;
constexpr std::uint32_t kAudioChannelLayoutTag_DiscreteInOrder = 147u << 16;

// The specifier is the tag, the bitmap (both 4 bytes) or the layout itself (its byte size). Layouts
// come back with tag kAudioChannelLayoutTag_UseChannelDescriptions and one description per channel.
// A missing argument is -50 (paramErr); a tag the table does not know, kAudioFormatUnknownFormatError.
OSStatus AudioFormatGetPropertyInfo(FourCharCode property, std::uint32_t specifierSize, void const* specifier,
                                    std::uint32_t* outSize);
OSStatus AudioFormatGetProperty(FourCharCode property, std::uint32_t specifierSize, void const* specifier,
                                std::uint32_t* ioSize, void* outData);

} // namespace AudioSiphon
