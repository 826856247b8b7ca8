// The "Pitch" effect: our pitch unit ('aufx' 'tmpt'), fed the effect's "pitch" (cents) and
// "effectBlend" (percent) before each slice.
#pragma once

#include "engine/audio/QTRAudioEffect.h"

namespace VtRenderLib {

class QTRPitchAudioEffect : public QTRAudioEffect {
public:
    explicit QTRPitchAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect);

    void setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip, long long t) override;
};

} // namespace VtRenderLib
