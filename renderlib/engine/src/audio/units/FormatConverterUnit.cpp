/*
 * Converts pulled audio between two formats through a converter built at initialisation. Each
 * slice first takes what the converter can give without new input, then pulls and converts until
 * the slice is full, and pads any rest with silence. The input side keeps its own sample clock,
 * which starts again at 0 on initialisation and on reset.
 */
#include "engine/audio/units/FormatConverterUnit.h"

#include "engine/platform/SampleRateConverter.h"
#include "rendering/core/VtRenderLibException.h"

#include <algorithm>
#include <cstring>

namespace VtRenderLib {

namespace {
// Bounds the loop in process(), so that pulls which yield no output cannot hold the render call
// for good.
constexpr int kMaxPullsPerSlice = 64;
} // namespace

FormatConverterUnit::FormatConverterUnit() : AudioUnitInstance(1, 1) {}

FormatConverterUnit::~FormatConverterUnit() = default;

// Takes packed PCM of 1 to 8 channels that is not flagged big-endian. The frame size must match
// the layout: 16-bit stereo needs 4 bytes interleaved, but 2 when each channel has its own buffer.
bool FormatConverterUnit::acceptsFormat(AudioUnitScope, AudioUnitElement,
                                        AudioStreamBasicDescription const& f) const {
    if (f.mFormatID != AudioSiphon::kAudioFormatLinearPCM || f.mChannelsPerFrame == 0 ||
        f.mChannelsPerFrame > 8 || f.mSampleRate <= 0.0 ||
        (f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsBigEndian))
        return false;
    bool const isFloat = f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsFloat;
    bool const nonInterleaved = f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsNonInterleaved;
    std::uint32_t const sampleBytes = f.mBitsPerChannel / 8;
    std::uint32_t const frameBytes = nonInterleaved ? sampleBytes : sampleBytes * f.mChannelsPerFrame;
    return (isFloat ? f.mBitsPerChannel == 32 : (f.mBitsPerChannel == 16 || f.mBitsPerChannel == 32)) &&
           f.mBytesPerFrame == frameBytes;
}

OSStatus FormatConverterUnit::didInitialize() {
    try {
        m_converter = std::make_unique<platform::SampleRateConverter>(inputFormat(0), outputFormat(0));
    } catch (VtRenderLibException const&) {
        // The converter's exception ends here and goes on as a status, which is how the caller
        // learns that the pair of formats cannot be converted.
        return kAudioUnitErr_FormatNotSupported;
    }
    m_inputSampleTime = 0.0;
    return noErr;
}

void FormatConverterUnit::didReset() {
    if (m_converter)
        m_converter->reset();
    m_inputSampleTime = 0.0;
}

OSStatus FormatConverterUnit::process(AudioUnitRenderActionFlags*, AudioTimeStamp const& timeStamp,
                                      std::uint32_t frames, AudioBufferList* output) {
    std::uint32_t written = m_converter->convert(nullptr, 0, output, 0, frames);
    for (int pulls = 0; written < frames && pulls < kMaxPullsPerSlice; ++pulls) {
        // At least 16 frames are asked for, so even an estimate of 0 moves the input on. The clamp
        // needs a maxFramesPerSlice() of 16 or more.
        std::uint32_t const want = std::clamp<std::uint32_t>(m_converter->inputFramesFor(frames - written),
                                                             16u, maxFramesPerSlice());
        AudioTimeStamp stamp = timeStamp;
        // Input and output rates may differ, so the source is given the count of input frames
        // pulled so far and not the output's time.
        stamp.mSampleTime = m_inputSampleTime;
        stamp.mFlags = kAudioTimeStampSampleTimeValid;
        OSStatus status = noErr;
        AudioBufferList* in = pullInput(0, stamp, want, &status);
        // A failed pull ends the loop, and its status is not passed on: the slice returns noErr
        // with silence for the rest.
        if (!in)
            break;
        m_inputSampleTime += want;
        written += m_converter->convert(in, want, output, written, frames - written);
    }
    if (written < frames) {
        // What the source could not give plays as silence (0 is silence in every format we take).
        std::uint32_t const frameBytes = outputFormat(0).mBytesPerFrame;
        // The byte offset fits both layouts: mBytesPerFrame covers all channels in a single
        // interleaved buffer, and one channel in each separate buffer.
        for (std::uint32_t i = 0; i < output->mNumberBuffers; ++i)
            std::memset(static_cast<char*>(output->mBuffers[i].mData) + std::size_t(written) * frameBytes, 0,
                        std::size_t(frames - written) * frameBytes);
    }
    return noErr;
}

} // namespace VtRenderLib
