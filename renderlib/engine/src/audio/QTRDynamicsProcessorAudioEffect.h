// The "DynamicsProcessor" effect: our dynamics processor unit ('aufx' 'dcmp'), fed the effect's seven
// parameters (threshold, head room, expansion ratio and threshold, attack, release, master gain)
// before each slice.
#pragma once

#include "engine/audio/QTRAudioEffect.h"

namespace VtRenderLib {

class QTRDynamicsProcessorAudioEffect : public QTRAudioEffect {
public:
    explicit QTRDynamicsProcessorAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect);

    void setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip, long long t) override;
};

} // namespace VtRenderLib
