/*
 * Keeps a list of pointers to scheduled slices and copies into each render request the parts of
 * them that fall inside it. setProperty appends slices and sets the start time, and process turns
 * the request's time stamp into a position counted from that start, which is the clock the slice
 * times use. A slice longer than one request stays in the list and is continued by later calls.
 * Once its end has been reached it is flagged, dropped and reported through its completion
 * callback.
 */
#include "engine/audio/units/ScheduledSoundPlayerUnit.h"

#include <algorithm>
#include <cstring>

namespace VtRenderLib {

ScheduledSoundPlayerUnit::ScheduledSoundPlayerUnit() : AudioUnitInstance(0, 1) {}

OSStatus ScheduledSoundPlayerUnit::getPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope,
                                                   AudioUnitElement element, std::uint32_t* size,
                                                   bool* writable) {
    if (id == kAudioUnitProperty_ScheduleAudioSlice || id == kAudioUnitProperty_ScheduleStartTimeStamp) {
        if (size)
            *size = id == kAudioUnitProperty_ScheduleAudioSlice ? sizeof(ScheduledAudioSlice)
                                                                : sizeof(AudioTimeStamp);
        if (writable)
            *writable = true;
        return scope == kAudioUnitScope_Global ? noErr : kAudioUnitErr_InvalidScope;
    }
    return AudioUnitInstance::getPropertyInfo(id, scope, element, size, writable);
}

OSStatus ScheduledSoundPlayerUnit::setProperty(AudioUnitPropertyID id, AudioUnitScope scope,
                                               AudioUnitElement element, void const* data,
                                               std::uint32_t size) {
    if (id == kAudioUnitProperty_ScheduleAudioSlice) {
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (!data || size < sizeof(ScheduledAudioSlice))
            return kAudioUnitErr_InvalidPropertyValue;
        // The slice stays the scheduler's: its flags tell it when the buffers are free again.
        auto* slice = const_cast<ScheduledAudioSlice*>(static_cast<ScheduledAudioSlice const*>(data));
        // process picks a source buffer with mNumberBuffers - 1, which would wrap round to a huge
        // index for an empty list.
        if (!slice->mBufferList || slice->mBufferList->mNumberBuffers == 0)
            return kAudioUnitErr_InvalidPropertyValue;
        // A slice that is scheduled again may still carry the complete flag of its last run, so
        // the flags start from zero.
        slice->mFlags = 0;
        m_slices.push_back(slice);
        return noErr;
    }
    if (id == kAudioUnitProperty_ScheduleStartTimeStamp) {
        if (!data || size < sizeof(AudioTimeStamp))
            return kAudioUnitErr_InvalidPropertyValue;
        m_startSampleTime = static_cast<AudioTimeStamp const*>(data)->mSampleTime;
        return noErr;
    }
    return AudioUnitInstance::setProperty(id, scope, element, data, size);
}

OSStatus ScheduledSoundPlayerUnit::process(AudioUnitRenderActionFlags*, AudioTimeStamp const& timeStamp,
                                           std::uint32_t frames, AudioBufferList* output) {
    zeroOutput(output, frames);
    double const from = timeStamp.mSampleTime - m_startSampleTime;
    double const to = from + frames;
    for (auto it = m_slices.begin(); it != m_slices.end();) {
        ScheduledAudioSlice* slice = *it;
        double const start = slice->mTimeStamp.mSampleTime;
        double const end = start + slice->mNumberFrames;
        // The overlap of request and slice. With a start time of 1000, a request for 512 frames at
        // 2100 covers 1100 to 1612; a slice of 512 frames at 1200 then gives out = 100, in = 0,
        // count = 412. The next request covers 1612 to 2124 and takes the last 100 frames from in
        // = 412.
        double const first = std::max(from, start);
        double const last = std::min(to, end);
        if (first < last) {
            slice->mFlags |= kScheduledAudioSliceFlag_BeganToRender;
            auto const out = static_cast<std::size_t>(first - from);
            auto const in = static_cast<std::size_t>(first - start);
            auto const count = static_cast<std::size_t>(last - first);
            AudioBufferList const* list = slice->mBufferList;
            for (std::uint32_t c = 0; c < output->mNumberBuffers; ++c) {
                auto const* source =
                    static_cast<float const*>(list->mBuffers[std::min(c, list->mNumberBuffers - 1)].mData);
                // This copies rather than adds, so where two slices overlap the one scheduled
                // later is heard.
                std::memcpy(channelData(output, c) + out, source + in, count * sizeof(float));
            }
        }
        // Also true for a slice that lies wholly before this request: it completes without ever
        // getting the began-to-render flag.
        if (end <= to) {
            slice->mFlags |= kScheduledAudioSliceFlag_Complete;
            // The slice leaves the list before its callback runs, so the callback can schedule the
            // same slice again. A slice appended there is still reached by this loop.
            it = m_slices.erase(it);
            if (slice->mCompletionProc)
                slice->mCompletionProc(slice->mCompletionProcUserData, slice);
        } else {
            ++it;
        }
    }
    return noErr;
}

} // namespace VtRenderLib
