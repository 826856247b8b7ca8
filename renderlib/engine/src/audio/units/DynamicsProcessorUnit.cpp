/*
 * Turns the level of the pulled input into one gain and applies it to the output. Each frame feeds
 * a running mean square; every kStep frames that level goes through staticGainDb(), and the gain
 * glides towards the result. The mean square and the gain in dB carry over from slice to slice, so
 * the sound has no jump at slice borders, until a reset clears them.
 */
#include "engine/audio/units/DynamicsProcessorUnit.h"

#include <algorithm>
#include <cmath>

namespace VtRenderLib {

DynamicsProcessorUnit::DynamicsProcessorUnit() : AudioUnitInstance(1, 1) {
    declareParameter(kAudioUnitScope_Global, Threshold, -20.0f);
    declareParameter(kAudioUnitScope_Global, HeadRoom, 5.0f);
    declareParameter(kAudioUnitScope_Global, ExpansionRatio, 2.0f);
    declareParameter(kAudioUnitScope_Global, ExpansionThreshold, -100.0f);
    declareParameter(kAudioUnitScope_Global, AttackTime, 0.001f);
    declareParameter(kAudioUnitScope_Global, ReleaseTime, 0.05f);
    declareParameter(kAudioUnitScope_Global, MasterGain, 0.0f);
}

// With threshold -20 and head room 5 the ratio is 20 / 5 = 4: a level of -10 comes out at -17.5, a
// gain of -7.5 dB, and 0 comes out at -15. With expansion threshold -100 and ratio 2, a level of
// -110 comes out at -120, a gain of -10 dB. Levels between the two thresholds get the master gain
// alone.
double DynamicsProcessorUnit::staticGainDb(double level, double threshold, double headRoom,
                                           double expansionRatio, double expansionThreshold,
                                           double masterGain) {
    double out = level;
    if (level > threshold) {
        // Full scale (0 dB) lands head room above the threshold; never an expansion above it.
        double const span = -threshold;
        // A ratio of 1 leaves the level as it is; it covers a head room as wide as the span and a
        // threshold at or above 0 dB.
        double const ratio = span > headRoom && headRoom > 0.0 ? span / headRoom : 1.0;
        out = threshold + (level - threshold) / ratio;
    } else if (level < expansionThreshold) {
        out = expansionThreshold + (level - expansionThreshold) * std::max(1.0, expansionRatio);
    }
    return out - level + masterGain;
}

OSStatus DynamicsProcessorUnit::process(AudioUnitRenderActionFlags*, AudioTimeStamp const& timeStamp,
                                        std::uint32_t frames, AudioBufferList* output) {
    OSStatus status = noErr;
    AudioBufferList* in = pullInput(0, timeStamp, frames, &status);
    if (!in) {
        zeroOutput(output, frames);
        return status;
    }
    double const rate = outputFormat(0).mSampleRate;
    double const threshold = parameter(Threshold);
    // The parameters are read once per slice, so a change is heard from the next slice on. The
    // clamps keep the divisions here and in staticGainDb() away from zero.
    double const headRoom = std::clamp<double>(parameter(HeadRoom), 0.1, 40.0);
    double const expansionRatio = std::clamp<double>(parameter(ExpansionRatio), 1.0, 50.0);
    double const expansionThreshold = parameter(ExpansionThreshold);
    // The gain moves towards the curve's gain at the attack speed when it must fall, at the release
    // speed when it may rise.
    double const attack = std::exp(-1.0 / (std::clamp<double>(parameter(AttackTime), 0.0001, 1.0) * rate));
    double const release = std::exp(-1.0 / (std::clamp<double>(parameter(ReleaseTime), 0.001, 10.0) * rate));
    double const averaging = std::exp(-1.0 / (kLevelSeconds * rate));
    double const master = parameter(MasterGain);
    std::uint32_t const channels = output->mNumberBuffers;
    std::uint32_t const inChannels = in->mNumberBuffers;

    double gain = std::pow(10.0, m_gainDb / 20.0);
    for (std::uint32_t i = 0; i < frames; ++i) {
        double square = 0.0;
        for (std::uint32_t c = 0; c < inChannels; ++c) {
            double const x = channelData(in, c)[i];
            square += x * x;
        }
        // The squares are averaged over the input channels, so the same signal on one channel or
        // on two gives the same level.
        m_meanSquare = averaging * m_meanSquare + (1.0 - averaging) * square / inChannels;
        // The level moves far slower than a frame: the curve is read every few frames.
        if (i % kStep == 0) {
            // The floor of 1e-20, or -200 dB, keeps the logarithm finite in silence.
            double const level = 10.0 * std::log10(std::max(m_meanSquare, 1e-20));
            double const target =
                staticGainDb(level, threshold, headRoom, expansionRatio, expansionThreshold, master);
            // One update stands for kStep frames, hence the power. At 44100 Hz an attack of 0.001
            // s gives exp(-16 / 44.1), about 0.70, so the gain covers some 30% of the distance in
            // each step.
            double const k = std::pow(target < m_gainDb ? attack : release, double(kStep));
            m_gainDb = k * m_gainDb + (1.0 - k) * target;
            gain = std::pow(10.0, m_gainDb / 20.0);
        }
        // Output channels beyond the input's last one repeat that last one, so mono input fills
        // both sides of a stereo output.
        for (std::uint32_t c = 0; c < channels; ++c)
            channelData(output, c)[i] =
                static_cast<float>(gain * channelData(in, std::min(c, inChannels - 1))[i]);
    }
    return noErr;
}

} // namespace VtRenderLib
