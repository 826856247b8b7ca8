/*
 * Pulls float sound from the timeline's render graph, one buffer per channel, and interleaves it
 * into the first buffer of the caller's list as floats or 16-bit integers. init rejects formats
 * that the copying loop can't write and prepares the timeline from 0 to its end. After that each
 * grabQTAudio reads on from m_position, which only moves forward. The samples pass through a
 * scratch list that is kept between grabs.
 */
#include "engine/grabbers/POAudioGrabber.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/graph/POTimeline.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "moviewriter/AACEncoder.h"
#include "rendering/core/VtRenderLibException.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VtRenderLib {

// Holds the graph's output during a grab. frames is the size the list was made for, not how much
// the last grab used.
struct POAudioGrabber::Scratch {
    AudioSiphon::AudioBufferList* list = nullptr;
    std::uint32_t frames = 0;
    ~Scratch() { release(); }
    void release() {
        if (list)
            AudioSiphon::cleanupAudioBufferList(&list);
        list = nullptr;
    }
};

std::shared_ptr<POAudioGrabber> POAudioGrabber::create(std::shared_ptr<POTimeline> timeline,
                                                       AudioStreamBasicDescription const& format) {
    std::shared_ptr<POAudioGrabber> grabber(new POAudioGrabber(std::move(timeline), format));
    grabber->init();
    return grabber;
}

POAudioGrabber::POAudioGrabber(std::shared_ptr<POTimeline> timeline,
                               AudioStreamBasicDescription const& format)
    : m_timeline(std::move(timeline)), m_format(format), m_scratch(std::make_unique<Scratch>()) {}

POAudioGrabber::~POAudioGrabber() = default;

void POAudioGrabber::init() {
    AudioSiphon::AudioStreamBasicDescription input = m_timeline->outputASBD();
    bool const isFloat = (m_format.mFormatFlags & kAudioFormatFlagIsFloat) != 0;
    bool const isInt16 =
        (m_format.mFormatFlags & kAudioFormatFlagIsSignedInteger) && m_format.mBitsPerChannel == 16;
    // Nothing here resamples, so the rates must be equal; 24-bit integers and one buffer per
    // channel are refused as well.
    if (m_format.mSampleRate != input.mSampleRate ||
        (m_format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) ||
        !((isFloat && m_format.mBitsPerChannel == 32) || isInt16) || m_format.mChannelsPerFrame == 0)
        throw VtRenderLibException("The audio grabber can't deliver that sound format");
    long long start = 0;
    long long end = m_timeline->project()->timeline()->endTime();
    m_timeline->prepareAudioForPlayback(start, end);
}

std::uint32_t POAudioGrabber::grabQTAudio(AudioBufferList* bufferList, std::uint32_t frameCount) {
    // The list only grows: after a grab of 1024 frames, one of 512 uses the same memory.
    if (frameCount > m_scratch->frames) {
        m_scratch->release();
        AudioSiphon::createAudioBufferList(frameCount, m_timeline->outputASBD(), &m_scratch->list);
        m_scratch->frames = frameCount;
    }
    AudioSiphon::AudioBufferList* input = m_scratch->list;
    // A reused list may be larger than this request, so each buffer's size is set anew, at four
    // bytes for a float sample.
    for (std::uint32_t b = 0; b < input->mNumberBuffers; ++b)
        input->mBuffers[b].mDataByteSize = frameCount * 4;
    m_timeline->renderAudio(m_position, frameCount, input);
    m_position += frameCount;

    std::uint32_t const channels = m_format.mChannelsPerFrame;
    std::uint32_t const inputChannels = input->mNumberBuffers;
    bool const isFloat = (m_format.mFormatFlags & kAudioFormatFlagIsFloat) != 0;
    // The byte size that comes in is the room there is: 4096 bytes of 16-bit stereo, at 4 bytes a
    // frame, hold 1024 frames.
    std::uint32_t const room = bufferList->mBuffers[0].mDataByteSize / m_format.mBytesPerFrame;
    std::uint32_t const frames = std::min(frameCount, room);
    auto* out = static_cast<std::uint8_t*>(bufferList->mBuffers[0].mData);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < channels; ++c) {
            // A mono request takes the first channel; more channels than the graph has repeat its last.
            std::uint32_t from = std::min(c, inputChannels - 1);
            // With two graph channels and four wanted, the outputs read channels 0, 1, 1 and 1.
            float value = static_cast<float const*>(input->mBuffers[from].mData)[i];
            if (isFloat) {
                std::memcpy(out + (std::size_t(i) * channels + c) * 4, &value, 4);
            } else {
                // Beyond full scale the product would not fit 16 bits. 1.0 gives 32767, -1.0 gives
                // -32767 and 0.5 gives 16384.
                float clipped = std::clamp(value, -1.0f, 1.0f);
                auto sample = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
                std::memcpy(out + (std::size_t(i) * channels + c) * 2, &sample, 2);
            }
        }
    bufferList->mBuffers[0].mDataByteSize = frames * m_format.mBytesPerFrame;
    return frameCount;
}

} // namespace VtRenderLib
