/*
 * Translates a sound description into the matching linear PCM stream description. The fields are
 * filled in only after the format and the sample size have been accepted, so a refused description
 * comes back as the untouched default.
 */
#include "recorder/quicktime/SoundStreamDescription.h"

#include "moviewriter/AACEncoder.h"

namespace KryCapture {

using VtRenderLib::fourCharCode;

VtRenderLib::AudioStreamBasicDescription
streamDescriptionOf(VtRenderLib::SampleDescriptionHandle const& sound) {
    VtRenderLib::AudioStreamBasicDescription d;
    if (!sound || sound->kind() != VtRenderLib::SampleDescription::Kind::sound)
        return d;
    uint32_t const format = sound->format();
    uint32_t const bits = sound->bitsPerSample();
    uint32_t flags = VtRenderLib::kAudioFormatFlagIsPacked;
    if (format == fourCharCode("lpcm"))
        flags |= bits == 32 || bits == 64 ? VtRenderLib::kAudioFormatFlagIsFloat
                                          : VtRenderLib::kAudioFormatFlagIsSignedInteger;
    else if (format == fourCharCode("sowt"))
        flags |= VtRenderLib::kAudioFormatFlagIsSignedInteger;
    else if (format == fourCharCode("twos"))
        flags |= VtRenderLib::kAudioFormatFlagIsSignedInteger | VtRenderLib::kAudioFormatFlagIsBigEndian;
    else if (format != fourCharCode("raw "))
        return d;
    // Sample sizes that are not whole bytes, such as 12 or 20 bits, are refused together with 0
    // channels, which keeps the frame size below exact and above 0.
    if (bits == 0 || bits % 8 != 0 || sound->channels() == 0)
        return d;
    d.mSampleRate = sound->sampleRate();
    d.mFormatID = VtRenderLib::kAudioFormatLinearPCM;
    d.mFormatFlags = flags;
    d.mChannelsPerFrame = sound->channels();
    d.mBitsPerChannel = bits;
    // Two channels of 16 bits give 2 * 16 / 8 = 4 bytes. Uncompressed sound has one frame per
    // packet, so the packet size is the same.
    d.mBytesPerFrame = d.mChannelsPerFrame * bits / 8;
    d.mFramesPerPacket = 1;
    d.mBytesPerPacket = d.mBytesPerFrame;
    return d;
}

} // namespace KryCapture
