// The audio-restoration unit ('aufx' 'ZnAR' 'iZtp'): a declicker, a declipper and a trained noise
// reduction, switched on by parameters 8, 7 and 4. The declicker replaces samples that leave the
// sound's short-term course (sensitivity: parameter 3, 1 to 10); the declipper redraws flat runs at the
// sound's peak from the samples around them (sensitivity: parameter 2, -9 to 0 dB below the peak); the
// noise reduction subtracts a learnt noise spectrum (threshold: parameter 0, -6 to 6 dB; largest
// reduction: parameter 1, 2 to 40 dB).
// Training (parameter 11, on until switched off): with parameter 5 on, the unit looks for the quietest
// second of what it is given and reports it as the training interval (property 1129353473, two signed
// 64-bit frame numbers counted from where the search began); otherwise it learns the noise spectrum
// from what it is given, and switching training off keeps what it learnt. Sound passes unchanged while
// it trains. Its saved state (ClassInfo) holds the learnt spectrum and its parameters.
// Made through the component registry; one thread at a time.
#pragma once

#include "engine/audio/AudioUnitInstance.h"
#include "engine/audio/units/Fft.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VtRenderLib {

class RestorationUnit : public AudioUnitInstance {
public:
    enum Parameter : AudioUnitParameterID {
        DenoiseThreshold = 0,
        DenoiseAmount = 1,
        DeclipSensitivity = 2,
        DeclickSensitivity = 3,
        Denoise = 4,
        FindTrainingInterval = 5,
        LearnTrainingInterval = 6,
        Declip = 7,
        Declick = 8,
        Training = 11,
    };
    static constexpr std::uint32_t kFftSize = 2048;
    static constexpr std::uint32_t kHop = kFftSize / 2;
    static constexpr std::uint32_t kDeclipLookahead = 256;

    RestorationUnit();
    ~RestorationUnit() override;

    OSStatus getPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             std::uint32_t* size, bool* writable) override;
    OSStatus getProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* data,
                         std::uint32_t* size) override;
    OSStatus setProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         void const* data, std::uint32_t size) override;

protected:
    OSStatus process(AudioUnitRenderActionFlags* flags, AudioTimeStamp const& timeStamp, std::uint32_t frames,
                     AudioBufferList* output) override;
    OSStatus didInitialize() override;
    void didReset() override;
    double latencySeconds() const override;
    void parameterChanged(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue value) override;

private:
    struct Channel;

    bool on(Parameter p) const { return parameter(p) >= 0.5f; }
    bool reducingNoise() const { return on(Denoise) && !on(Training) && m_hasProfile; }
    void declick(Channel& channel, float* samples, std::uint32_t frames);
    void declip(Channel& channel, float* samples, std::uint32_t frames);
    void repairClippedRun(std::vector<float>& samples, std::size_t first, std::size_t last);
    void train(std::vector<float*> const& samples, std::uint32_t frames);
    void reduceNoise(Channel& channel, float* samples, std::uint32_t frames);
    // The windowed spectrum of the channel's current frame.
    void analyse(Channel& channel);
    void findTrainingInterval(std::int64_t& start, std::int64_t& end) const;

    std::vector<Channel> m_channels;
    std::unique_ptr<Fft> m_fft;
    std::vector<float> m_window;
    std::vector<std::complex<float>> m_spectrum;

    std::vector<double> m_noisePower;
    bool m_hasProfile = false;
    std::vector<double> m_learnPower;
    long long m_learnFrames = 0;

    std::vector<double> m_blockEnergy;
    double m_blockSum = 0.0;
    std::uint32_t m_blockFill = 0;
    long long m_searchedFrames = 0;
};

} // namespace VtRenderLib
