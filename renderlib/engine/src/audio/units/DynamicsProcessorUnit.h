// The dynamics processor ('aufx' 'dcmp'): a compressor and downward expander on the signal's level,
// measured as its RMS over 20 ms. Above the compression threshold (parameter 0,
// dB) the level rises at 1/ratio, the ratio chosen so that a full-scale input comes out `head room`
// (parameter 1, dB) above the threshold; below the expansion threshold (parameter 3, dB) the level
// falls `expansion ratio` (parameter 2) times as fast. Attack and release (parameters 4 and 5) are in
// seconds; the master gain (parameter 6, dB) applies after. One gain serves every channel.
#pragma once

#include "engine/audio/AudioUnitInstance.h"

namespace VtRenderLib {

class DynamicsProcessorUnit : public AudioUnitInstance {
public:
    enum Parameter : AudioUnitParameterID {
        Threshold = 0,
        HeadRoom = 1,
        ExpansionRatio = 2,
        ExpansionThreshold = 3,
        AttackTime = 4,
        ReleaseTime = 5,
        MasterGain = 6,
    };

    DynamicsProcessorUnit();

    // The gain in dB that the curve gives a steady level in dB, master gain included.
    static double staticGainDb(double levelDb, double threshold, double headRoom, double expansionRatio,
                               double expansionThreshold, double masterGain);

protected:
    OSStatus process(AudioUnitRenderActionFlags* flags, AudioTimeStamp const& timeStamp, std::uint32_t frames,
                     AudioBufferList* output) override;
    void didReset() override {
        m_meanSquare = 0.0;
        m_gainDb = 0.0;
    }

private:
    static constexpr double kLevelSeconds = 0.02;
    static constexpr std::uint32_t kStep = 16;

    double m_meanSquare = 0.0;
    double m_gainDb = 0.0;
};

} // namespace VtRenderLib
