// The "Declicker" effect: the process's shared declicker (a restoration unit), held while the effect
// lives and fed the effect's "sensitivity" as its parameter 3 before each slice.
#pragma once

#include "engine/audio/QTRAudioEffect.h"

namespace VtRenderLib {

class IzotopeAudioUnitEffect;

class QTRDeclickerAudioEffect : public QTRAudioEffect {
public:
    QTRDeclickerAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                            std::shared_ptr<VtMediaLib::Effectable const> const& effectable,
                            AudioStreamBasicDescription const& format);
    ~QTRDeclickerAudioEffect() override;

    AudioUnitBase* auHead() override;
    void setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip, long long t) override;

private:
    std::shared_ptr<IzotopeAudioUnitEffect> m_instance;
};

} // namespace VtRenderLib
