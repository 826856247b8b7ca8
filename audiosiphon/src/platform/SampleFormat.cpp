/*
 * Matches a linear PCM description to libavutil's sample format by its flags and bit width, then
 * swaps the packed format for its planar twin when the data is non-interleaved.
 */
#include "audiosiphon/platform/SampleFormat.h"

namespace AudioSiphon::platform {

AVSampleFormat sampleFormatFor(AudioStreamBasicDescription const& f) {
    if (f.mFormatID != kAudioFormatLinearPCM || (f.mFormatFlags & kAudioFormatFlagIsBigEndian))
        return AV_SAMPLE_FMT_NONE;
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    // The float flag is tested first and wins if both are set. A width without a match, such as
    // 24-bit integer, stays AV_SAMPLE_FMT_NONE.
    if (f.mFormatFlags & kAudioFormatFlagIsFloat)
        format = f.mBitsPerChannel == 32   ? AV_SAMPLE_FMT_FLT
                 : f.mBitsPerChannel == 64 ? AV_SAMPLE_FMT_DBL
                                           : AV_SAMPLE_FMT_NONE;
    else if (f.mFormatFlags & kAudioFormatFlagIsSignedInteger)
        format = f.mBitsPerChannel == 16   ? AV_SAMPLE_FMT_S16
                 : f.mBitsPerChannel == 32 ? AV_SAMPLE_FMT_S32
                                           : AV_SAMPLE_FMT_NONE;
    else if (f.mBitsPerChannel == 8)
        format = AV_SAMPLE_FMT_U8;
    if (format != AV_SAMPLE_FMT_NONE && (f.mFormatFlags & kAudioFormatFlagIsNonInterleaved))
        format = av_get_planar_sample_fmt(format);
    return format;
}

} // namespace AudioSiphon::platform
