/*
 * Maps two PCM descriptions to FFmpeg sample formats, builds one swresample context for the pair
 * and runs audio lists through it. The constructor either leaves an initialised context or throws,
 * so the other methods use it unchecked. The context keeps samples between calls: input that does
 * not fit the output waits there for a later convert, and reset drops it. A caller can size its
 * next input with inputFramesFor and then pass it to convert.
 */
#include "engine/platform/SampleRateConverter.h"

#include "moviewriter/platform/FFmpegHandles.h"
#include "rendering/core/VtRenderLibException.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <string>
#include <vector>

namespace VtRenderLib::platform {

namespace {

using AudioSiphon::AudioBufferList;
using AudioSiphon::AudioStreamBasicDescription;

bool nonInterleaved(AudioStreamBasicDescription const& f) {
    return f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsNonInterleaved;
}

// FFmpeg's planar formats (the ones ending in P) mean one buffer per channel, its packed ones a
// single interleaved buffer. AV_SAMPLE_FMT_NONE marks a refusal, which the constructor turns into
// an exception; 24-bit integers and 64-bit floats end there, for example.
AVSampleFormat sampleFormatOf(AudioStreamBasicDescription const& f) {
    // FFmpeg's formats are in the machine's own byte order, so big-endian data has no match here.
    if (f.mFormatID != AudioSiphon::kAudioFormatLinearPCM ||
        (f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsBigEndian))
        return AV_SAMPLE_FMT_NONE;
    bool const planar = nonInterleaved(f);
    if ((f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsFloat) && f.mBitsPerChannel == 32)
        return planar ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_FLT;
    if ((f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsSignedInteger) && f.mBitsPerChannel == 16)
        return planar ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S16;
    if ((f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsSignedInteger) && f.mBitsPerChannel == 32)
        return planar ? AV_SAMPLE_FMT_S32P : AV_SAMPLE_FMT_S32;
    return AV_SAMPLE_FMT_NONE;
}

} // namespace

struct SampleRateConverter::Impl {
    std::unique_ptr<SwrContext, FFmpeg::SwrFree> swr;
    AudioStreamBasicDescription from{};
    AudioStreamBasicDescription to{};
    std::vector<std::uint8_t const*> in;
    std::vector<std::uint8_t*> out;
};

SampleRateConverter::SampleRateConverter(AudioStreamBasicDescription const& from,
                                         AudioStreamBasicDescription const& to)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->from = from;
    m_impl->to = to;
    AVSampleFormat const inFormat = sampleFormatOf(from);
    AVSampleFormat const outFormat = sampleFormatOf(to);
    if (inFormat == AV_SAMPLE_FMT_NONE || outFormat == AV_SAMPLE_FMT_NONE || from.mChannelsPerFrame == 0 ||
        to.mChannelsPerFrame == 0 || from.mSampleRate <= 0 || to.mSampleRate <= 0)
        throw VtRenderLibException("SampleRateConverter: unsupported format");
    AVChannelLayout inLayout{}, outLayout{};
    // Only channel counts are known, so each side gets FFmpeg's default layout for its count (1
    // mono, 2 stereo); where the counts differ, swresample mixes between those layouts.
    av_channel_layout_default(&inLayout, static_cast<int>(from.mChannelsPerFrame));
    av_channel_layout_default(&outLayout, static_cast<int>(to.mChannelsPerFrame));
    SwrContext* raw = nullptr;
    int status =
        swr_alloc_set_opts2(&raw, &outLayout, outFormat, static_cast<int>(std::lround(to.mSampleRate)),
                            &inLayout, inFormat, static_cast<int>(std::lround(from.mSampleRate)), 0, nullptr);
    // The context holds its own copies of the layouts by now.
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    // Ownership passes before the status is looked at, so a throw below still frees the context.
    m_impl->swr.reset(raw);
    if (status >= 0)
        status = swr_init(raw);
    if (status < 0)
        throw VtRenderLibException("SampleRateConverter: swr_init failed: " + FFmpeg::errorText(status));
}

SampleRateConverter::~SampleRateConverter() = default;

// What swresample cannot write within `capacity` it keeps, so a later call with null input can
// fetch it. A result of 0 means either that no output is ready yet or that the conversion failed.
std::uint32_t SampleRateConverter::convert(AudioBufferList const* input, std::uint32_t frames,
                                           AudioBufferList* output, std::uint32_t offset,
                                           std::uint32_t capacity) {
    Impl& m = *m_impl;
    // Without new input the planes still point somewhere: a null input would flush the resampler.
    static std::uint8_t const nothing[8] = {};
    m.in.assign(8, nothing);
    if (input) {
        for (std::uint32_t i = 0; i < input->mNumberBuffers && i < m.in.size(); ++i)
            m.in[i] = static_cast<std::uint8_t const*>(input->mBuffers[i].mData);
    }
    m.out.clear();
    std::uint32_t const outFrameBytes = m.to.mBytesPerFrame;
    // The offset is in frames, and mBytesPerFrame covers all channels when interleaved but one
    // channel otherwise. Offset 100 in stereo float is thus 800 bytes into the single buffer, or
    // 400 bytes into each of two.
    for (std::uint32_t i = 0; i < output->mNumberBuffers; ++i)
        m.out.push_back(static_cast<std::uint8_t*>(output->mBuffers[i].mData) +
                        std::size_t(offset) * outFrameBytes);
    int const got = swr_convert(m.swr.get(), m.out.data(), static_cast<int>(capacity), m.in.data(),
                                input ? static_cast<int>(frames) : 0);
    return got > 0 ? static_cast<std::uint32_t>(got) : 0u;
}

std::uint32_t SampleRateConverter::inputFramesFor(std::uint32_t outputFrames) const {
    double const ratio = m_impl->from.mSampleRate / m_impl->to.mSampleRate;
    // Rounded up, plus one frame to spare: 512 output frames from 48000 Hz to 44100 Hz need 557.3,
    // so 559 are asked for.
    return static_cast<std::uint32_t>(std::ceil(outputFrames * ratio)) + 1u;
}

void SampleRateConverter::reset() {
    // Initialising again clears the held samples and the filter's state, while the formats and
    // rates stay set.
    swr_init(m_impl->swr.get());
}

} // namespace VtRenderLib::platform
