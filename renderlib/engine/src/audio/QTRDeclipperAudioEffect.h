// The "Declipper" effect: the process's shared declipper (a restoration unit), held while the effect
// lives and fed the effect's "sensitivity" as its parameter 2 before each slice.
#pragma once

#include "engine/audio/QTRAudioEffect.h"

namespace VtRenderLib {

class IzotopeAudioUnitEffect;

class QTRDeclipperAudioEffect : public QTRAudioEffect {
public:
    QTRDeclipperAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                            std::shared_ptr<VtMediaLib::Effectable const> const& effectable,
                            AudioStreamBasicDescription const& format);
    ~QTRDeclipperAudioEffect() override;

    AudioUnitBase* auHead() override;
    void setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip, long long t) override;

private:
    std::shared_ptr<IzotopeAudioUnitEffect> m_instance;
};

} // namespace VtRenderLib
