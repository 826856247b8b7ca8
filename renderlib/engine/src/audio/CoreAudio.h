// The audio-unit interface of the playback engine: status codes, property numbers, scopes, render
// records and the calls that address a unit, shaped as the desktop audio-unit interface is so that
// the renderers above read as they were designed. The units behind it are our own DSP classes
// (AudioUnitInstance), found by component description in our own registry (AudioComponentRegistry).
// The buffer, format and layout records are those of the extraction library, so buffers pass between
// the two unchanged, and so are the channel-layout services that expand tags and bitmaps. A unit is
// used by one thread at a time.
#pragma once

#include "audiosiphon/AudioChannelLayouts.h"
#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtRenderLib {

using AudioSiphon::AudioBuffer;
using AudioSiphon::AudioBufferList;
using AudioSiphon::AudioChannelDescription;
using AudioSiphon::AudioChannelLayout;
using AudioSiphon::AudioStreamBasicDescription;

using AudioSiphon::AudioFormatGetProperty;
using AudioSiphon::AudioFormatGetPropertyInfo;
using AudioSiphon::kAudioChannelLabel_Center;
using AudioSiphon::kAudioChannelLabel_Discrete_0;
using AudioSiphon::kAudioChannelLabel_Left;
using AudioSiphon::kAudioChannelLabel_LeftSurround;
using AudioSiphon::kAudioChannelLabel_LFEScreen;
using AudioSiphon::kAudioChannelLabel_Mono;
using AudioSiphon::kAudioChannelLabel_Right;
using AudioSiphon::kAudioChannelLabel_RightSurround;
using AudioSiphon::kAudioChannelLabel_Unknown;
using AudioSiphon::kAudioChannelLayoutTag_DiscreteInOrder;
using AudioSiphon::kAudioChannelLayoutTag_MPEG_5_0_A;
using AudioSiphon::kAudioChannelLayoutTag_MPEG_5_1_A;
using AudioSiphon::kAudioChannelLayoutTag_Quadraphonic;
using AudioSiphon::kAudioFormatBadPropertySizeError;
using AudioSiphon::kAudioFormatProperty_ChannelLayoutForBitmap;
using AudioSiphon::kAudioFormatProperty_ChannelLayoutForTag;
using AudioSiphon::kAudioFormatProperty_TagForChannelLayout;
using AudioSiphon::kAudioFormatUnknownFormatError;
using AudioSiphon::kAudioFormatUnsupportedPropertyError;

using OSStatus = std::int32_t;
using FourCharCode = std::uint32_t;
using AudioUnitPropertyID = std::uint32_t;
using AudioUnitScope = std::uint32_t;
using AudioUnitElement = std::uint32_t;
using AudioUnitParameterID = std::uint32_t;
using AudioUnitParameterValue = float;
using AudioUnitRenderActionFlags = std::uint32_t;

class AudioUnitInstance;
// An open unit; made by OpenAComponent and closed by CloseComponent.
using AudioUnit = AudioUnitInstance*;

constexpr FourCharCode fourCharCode(char const (&code)[5]) {
    return (FourCharCode(std::uint8_t(code[0])) << 24) | (FourCharCode(std::uint8_t(code[1])) << 16) |
           (FourCharCode(std::uint8_t(code[2])) << 8) | FourCharCode(std::uint8_t(code[3]));
}
static_assert(kAudioFormatProperty_ChannelLayoutForTag == fourCharCode("cmpl"));
static_assert(kAudioFormatProperty_ChannelLayoutForBitmap == fourCharCode("cmpb"));
static_assert(kAudioFormatProperty_TagForChannelLayout == fourCharCode("cmpt"));
static_assert(kAudioFormatUnknownFormatError == OSStatus(fourCharCode("!fmt")));

// --- status codes ---
constexpr OSStatus noErr = 0;
constexpr OSStatus paramErr = -50;
constexpr OSStatus memFullErr = -108;
constexpr OSStatus kAudioUnitErr_InvalidProperty = -10879;
constexpr OSStatus kAudioUnitErr_InvalidParameter = -10878;
constexpr OSStatus kAudioUnitErr_InvalidElement = -10877;
constexpr OSStatus kAudioUnitErr_NoConnection = -10876;
constexpr OSStatus kAudioUnitErr_FailedInitialization = -10875;
constexpr OSStatus kAudioUnitErr_TooManyFramesToProcess = -10874;
constexpr OSStatus kAudioUnitErr_FormatNotSupported = -10868;
constexpr OSStatus kAudioUnitErr_Uninitialized = -10867;
constexpr OSStatus kAudioUnitErr_InvalidScope = -10866;
constexpr OSStatus kAudioUnitErr_PropertyNotWritable = -10865;
constexpr OSStatus kAudioUnitErr_InvalidPropertyValue = -10851;
constexpr OSStatus kAudioUnitErr_CannotDoInCurrentContext = -10863;

// --- component types, subtypes and makers ---
constexpr FourCharCode kAudioUnitType_Output = fourCharCode("auou");
constexpr FourCharCode kAudioUnitType_Mixer = fourCharCode("aumx");
constexpr FourCharCode kAudioUnitType_Effect = fourCharCode("aufx");
constexpr FourCharCode kAudioUnitType_FormatConverter = fourCharCode("aufc");
constexpr FourCharCode kAudioUnitType_Generator = fourCharCode("augn");
constexpr FourCharCode kAudioUnitSubType_StereoMixer = fourCharCode("smxr");
constexpr FourCharCode kAudioUnitSubType_AUConverter = fourCharCode("conv");
constexpr FourCharCode kAudioUnitSubType_TimePitch = fourCharCode("tmpt");
constexpr FourCharCode kAudioUnitSubType_DynamicsProcessor = fourCharCode("dcmp");
constexpr FourCharCode kAudioUnitSubType_ScheduledSoundPlayer = fourCharCode("sspl");
constexpr FourCharCode kAudioUnitManufacturer_Apple = fourCharCode("appl");
// The audio-restoration unit (declicker, declipper, trained noise reduction).
constexpr FourCharCode kRestorationUnitSubType = fourCharCode("ZnAR");
constexpr FourCharCode kRestorationUnitManufacturer = fourCharCode("iZtp");

// --- scopes ---
constexpr AudioUnitScope kAudioUnitScope_Global = 0;
constexpr AudioUnitScope kAudioUnitScope_Input = 1;
constexpr AudioUnitScope kAudioUnitScope_Output = 2;

// --- properties ---
constexpr AudioUnitPropertyID kAudioUnitProperty_ClassInfo = 0;
constexpr AudioUnitPropertyID kAudioUnitProperty_MakeConnection = 1;
constexpr AudioUnitPropertyID kAudioUnitProperty_StreamFormat = 8;
constexpr AudioUnitPropertyID kAudioUnitProperty_ElementCount = 11;
constexpr AudioUnitPropertyID kAudioUnitProperty_Latency = 12;
constexpr AudioUnitPropertyID kAudioUnitProperty_MaximumFramesPerSlice = 14;
constexpr AudioUnitPropertyID kAudioUnitProperty_AudioChannelLayout = 19;
constexpr AudioUnitPropertyID kAudioUnitProperty_TailTime = 20;
constexpr AudioUnitPropertyID kAudioUnitProperty_SetRenderCallback = 23;
constexpr AudioUnitPropertyID kAudioUnitProperty_ScheduleAudioSlice = 3300;
constexpr AudioUnitPropertyID kAudioUnitProperty_ScheduleStartTimeStamp = 3301;
// The training interval the restoration unit found: two signed 64-bit frame numbers, start and end.
constexpr AudioUnitPropertyID kRestorationProperty_TrainingInterval = 1129353473;

// --- parameters of our units (global scope unless said) ---
constexpr AudioUnitParameterID kStereoMixerParam_Volume = 0; // input scope, one per bus
constexpr AudioUnitParameterID kTimePitchParam_Rate = 0;
constexpr AudioUnitParameterID kTimePitchParam_Pitch = 1;
constexpr AudioUnitParameterID kTimePitchParam_EffectBlend = 2;

// A unit's saved state (kAudioUnitProperty_ClassInfo): named lists of numbers, shared and never
// changed once made, as a property-list dictionary would be. The property's value is one of these.
using AudioUnitClassInfo = std::shared_ptr<std::map<std::string, std::vector<double>> const>;

// --- time stamps ---
constexpr std::uint32_t kAudioTimeStampSampleTimeValid = 1u << 0;
constexpr std::uint32_t kAudioTimeStampHostTimeValid = 1u << 1;

// Render action flags.
constexpr AudioUnitRenderActionFlags kAudioUnitRenderAction_OutputIsSilence = 1u << 4;

struct AudioTimeStamp {
    double mSampleTime;
    std::uint64_t mHostTime;
    double mRateScalar;
    std::uint64_t mWordClockTime;
    std::uint32_t mFlags;
    std::uint32_t mReserved;
};

using AURenderCallback = OSStatus (*)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                      AudioTimeStamp const* inTimeStamp, std::uint32_t inBusNumber,
                                      std::uint32_t inNumberFrames, AudioBufferList* ioData);

struct AURenderCallbackStruct {
    AURenderCallback inputProc;
    void* inputProcRefCon;
};

struct AudioUnitConnection {
    AudioUnit sourceAudioUnit;
    std::uint32_t sourceOutputNumber;
    std::uint32_t destInputNumber;
};

struct AudioUnitParameter {
    AudioUnit mAudioUnit;
    AudioUnitParameterID mParameterID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
};

struct ScheduledAudioSlice;
using ScheduledAudioSliceCompletionProc = void (*)(void* userData, ScheduledAudioSlice* slice);

constexpr std::uint32_t kScheduledAudioSliceFlag_Complete = 1u << 0;
constexpr std::uint32_t kScheduledAudioSliceFlag_BeganToRender = 1u << 1;

struct ScheduledAudioSlice {
    AudioTimeStamp mTimeStamp;
    ScheduledAudioSliceCompletionProc mCompletionProc;
    void* mCompletionProcUserData;
    std::uint32_t mFlags;
    std::uint32_t mReserved;
    void* mReserved2;
    std::uint32_t mNumberFrames;
    AudioBufferList* mBufferList;
};

// --- the calls ---
OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                                  AudioUnitElement element, std::uint32_t* outDataSize, bool* outWritable);
OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                              AudioUnitElement element, void* outData, std::uint32_t* ioDataSize);
OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                              AudioUnitElement element, void const* inData, std::uint32_t inDataSize);
OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* outValue);
OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value,
                               std::uint32_t bufferOffset);
// Sets the parameter and tells the unit's parameter listeners.
OSStatus AUParameterSet(void* listener, void* object, AudioUnitParameter const* parameter,
                        AudioUnitParameterValue value, std::uint32_t bufferOffset);
OSStatus AudioUnitInitialize(AudioUnit unit);
OSStatus AudioUnitUninitialize(AudioUnit unit);
OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element);
OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* ioActionFlags,
                         AudioTimeStamp const* inTimeStamp, std::uint32_t inOutputBusNumber,
                         std::uint32_t inNumberFrames, AudioBufferList* ioData);

} // namespace VtRenderLib
