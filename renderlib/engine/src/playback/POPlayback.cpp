#include "engine/playback/POPlayback.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/graph/POTimeline.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <cstdlib>
#include <portaudio.h>

namespace VtRenderLib {

namespace {

constexpr long long kSampleRate = 44100;
constexpr int kChannels = 2;

std::mutex portAudioMutex;
bool portAudioInitialized = false;

} // namespace

PACallbackInfo::PACallbackInfo(std::uint32_t channels) : bufferCount(channels) {
    std::size_t const bytes = sizeof(AudioSiphon::AudioBufferList) +
                              (channels > 1 ? channels - 1 : 0) * sizeof(AudioSiphon::AudioBuffer);
    bufferList = static_cast<AudioSiphon::AudioBufferList*>(std::calloc(1, bytes));
    if (!bufferList)
        throw std::bad_alloc();
    bufferList->mNumberBuffers = channels;
    for (std::uint32_t i = 0; i < channels; ++i)
        bufferList->mBuffers[i].mNumberChannels = 1;
}

PACallbackInfo::~PACallbackInfo() {
    std::free(bufferList);
}

long long samplePositionOfTime(long long time, PACallbackInfo::EditRate const& rate) {
    return time * static_cast<long long>(rate.denominator()) * kSampleRate /
           static_cast<long long>(rate.numerator());
}

long long timeOfSamplePosition(long long position, PACallbackInfo::EditRate const& rate) {
    return position * static_cast<long long>(rate.numerator()) /
           (static_cast<long long>(rate.denominator()) * kSampleRate);
}

unsigned long samplesPerEditRateFrame(PACallbackInfo::EditRate const& rate) {
    long long const scaled = kSampleRate * static_cast<long long>(rate.denominator());
    long long const numerator = rate.numerator();
    return static_cast<unsigned long>((scaled + numerator - 1) / numerator);
}

// Allocates nothing: the record's list is pointed at the stream's own channels.
int paCallback(void const*, void* output, unsigned long frameCount, PaStreamCallbackTimeInfo const*,
               unsigned long, void* userData) {
    auto& record = *static_cast<PACallbackInfo*>(userData);
    auto* const* channels = static_cast<float* const*>(output);
    auto const frames = static_cast<std::uint32_t>(frameCount);
    for (std::uint32_t i = 0; i < record.bufferCount; ++i) {
        record.bufferList->mBuffers[i].mData = channels[i];
        record.bufferList->mBuffers[i].mDataByteSize = frames * sizeof(float);
    }
    AudioSiphon::zeroOutBufferList(record.bufferList);

    long long time = timeOfSamplePosition(record.samplePosition, record.editRate);
    bool const pastEnd = time > record.endTime;
    if (pastEnd)
        time = record.endTime;
    if (time != record.lastWrittenTime) {
        if (record.playhead)
            record.playhead->setPlayheadTime(time);
        record.lastWrittenTime = time;
    }
    if (pastEnd)
        return paComplete;

    if (record.timeline)
        record.timeline->renderAudio(record.samplePosition, frames, record.bufferList);
    if (record.fadeInPending.exchange(false))
        AudioSiphon::fadeInFloatNonInterleavedBufferList(record.bufferList, frames);
    int result = paContinue;
    if (record.stopRequested.exchange(false)) {
        AudioSiphon::fadeOutFloatNonInterleavedBufferList(record.bufferList, frames);
        result = paComplete;
    }
    record.samplePosition += frames;
    return result;
}

POPlayback::POPlayback() = default;

POPlayback::~POPlayback() {
    stop();
}

void POPlayback::initializePortAudio() {
    std::lock_guard<std::mutex> const lock(portAudioMutex);
    if (portAudioInitialized)
        return;
    PaError const error = Pa_Initialize();
    if (error != paNoError)
        VtLog::error("PortAudio could not be initialised: ", Pa_GetErrorText(error));
    portAudioInitialized = true;
}

void POPlayback::play(float rate, VtMediaLib::Project const& project, POTimeline& timeline,
                      SharedPlayheadData& playhead, SharedPlayState& playState) {
    // A stream still open describes the record about to be refilled.
    stop();
    long long start = playhead.playheadTime();
    m_playbackEnd = project.timeline()->endTime();
    long long end = m_playbackEnd;
    if (start < end)
        timeline.prepareAudioForPlayback(start, end);

    PACallbackInfo& record = m_record;
    record.sampleRate = static_cast<std::int32_t>(kSampleRate);
    record.editRate = project.editRate();
    record.startTime = playhead.playheadTime();
    record.endTime = m_playbackEnd;
    record.samplePosition = samplePositionOfTime(record.startTime, record.editRate);
    record.playhead = &playhead;
    record.timeline = &timeline;
    record.lastWrittenTime = record.startTime;
    record.fadeInPending = true;
    record.stopRequested = false;

    PaStream* stream = nullptr;
    PaError const error = Pa_OpenDefaultStream(&stream, 0, kChannels, paFloat32 | paNonInterleaved,
                                               static_cast<double>(kSampleRate),
                                               samplesPerEditRateFrame(record.editRate), paCallback, &record);
    if (error != paNoError) {
        // Left playing, the editor would wait for an end that never comes.
        VtLog::error("Playback cannot start: no audio output (", Pa_GetErrorText(error), ")");
        playState.stopIfPlaying();
        return;
    }
    record.stream = stream;
    setPlayRate(rate);
    if (record.startTime < m_playbackEnd) {
        Pa_StartStream(stream);
    } else {
        playState.stopIfPlaying();
        setPlayRate(0);
    }
}

void POPlayback::stop() {
    if (!m_record.stream)
        return;
    m_record.stopRequested = true;
    setPlayRate(0);
    Pa_StopStream(m_record.stream);
    Pa_CloseStream(m_record.stream);
    m_record.stream = nullptr;
}

float POPlayback::playRate() const {
    std::lock_guard<std::mutex> const lock(m_playRateMutex);
    return m_playRate;
}

void POPlayback::setPlayRate(float rate) {
    std::lock_guard<std::mutex> const lock(m_playRateMutex);
    m_playRate = rate;
}

} // namespace VtRenderLib
