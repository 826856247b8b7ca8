// One instance of the audio-restoration unit, switched into one of its modes (declicker, declipper or
// noise reduction) and, for noise reduction, trained once on the clip's audio file: the quietest stretch
// of the first ten seconds (or the whole ten seconds when the application preference
// "doNotUseTrainingInterval" is set) teaches it the file's noise. Trained states are kept for the whole
// process by training key (the file's path), so a later instance for the same file restores the state
// instead of training again. Shared through SharedIzotopeInstance; made, trained and destroyed on the
// thread that builds the render graph.
#pragma once

#include "engine/audio/AUProcessor.h"
#include "engine/audio/AudioComponentRegistry.h"
#include "engine/audio/AudioUnitEffect.h"

#include <string>

namespace VtRenderLib {

class IzotopeAudioUnitEffect : public AudioUnitEffect {
public:
    // Throws the open status (an OSStatus) when the restoration component cannot be opened.
    IzotopeAudioUnitEffect();
    ~IzotopeAudioUnitEffect() override;

    AudioUnit audioUnit() const override;

    void setAsDeclicker() { setType(1, 0, 0); }
    void setAsDeclipper() { setType(0, 1, 0); }
    void setAsNoiseReduction() { setType(0, 0, 1); }
    void setType(float declick, float declip, float denoise);
    void setTraining(bool training);

    // Trains once per instance; the format is not used: training reads the file in its own format.
    // Throws what the extraction library throws for a file it cannot open.
    void trainIfNecessary(std::string const& key, AudioStreamBasicDescription const& format);
    bool isTrained() const { return m_trained; }

    // 44100 Hz, two channels of 32-bit float, non-interleaved; read in slices of 32768 frames.
    static AudioStreamBasicDescription trainingFormat();
    static constexpr std::uint32_t kTrainingSliceFrames = 32768;
    static constexpr std::uint32_t kTrainingFrames = 441000;
    // Whether a trained state of the key is kept.
    static bool hasTrainingData(std::string const& key);

    // The training input callback: hands the unit the extracted buffers of the reference list.
    static OSStatus InputCallback(void* reference, AudioUnitRenderActionFlags* flags,
                                  AudioTimeStamp const* timeStamp, std::uint32_t bus, std::uint32_t frames,
                                  AudioBufferList* list);

private:
    ComponentDescription m_description;
    Component m_component;
    AUProcessor m_processor;
    bool m_trained = false;
};

} // namespace VtRenderLib
