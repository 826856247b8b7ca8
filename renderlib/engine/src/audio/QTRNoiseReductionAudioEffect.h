// The "NoiseReduction" effect: the noise-reduction instance of the clip's audio file, trained on the
// file when the effect is made (or restored from an earlier training in this process), and fed the
// effect's "denoiserThreshold" and "denoiserAmount" as its parameters 0 and 1 before each slice.
#pragma once

#include "engine/audio/QTRAudioEffect.h"

#include <string>

namespace VtMediaLib {
class Media;
}

namespace VtRenderLib {

class IzotopeAudioUnitEffect;

class QTRNoiseReductionAudioEffect : public QTRAudioEffect {
public:
    // A training failure is reported on standard error; the effect stays, untrained.
    QTRNoiseReductionAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                 std::shared_ptr<VtMediaLib::Effectable const> const& effectable,
                                 AudioStreamBasicDescription const& format);
    ~QTRNoiseReductionAudioEffect() override;

    // Trains the instance first when it is not trained yet; an instance that cannot be trained plays
    // its input unchanged.
    AudioUnitBase* auHead() override;
    void setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip, long long t) override;

    std::string const& trainingKey() const { return m_key; }

private:
    void train();

    std::shared_ptr<VtMediaLib::Media const> m_media;
    std::shared_ptr<IzotopeAudioUnitEffect> m_instance;
    AudioStreamBasicDescription m_format;
    std::string m_key;
};

} // namespace VtRenderLib
