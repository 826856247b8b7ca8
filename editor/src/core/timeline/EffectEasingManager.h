// Which parameters of an effect fade in at its start and out at its end, per effect kind, and the edge
// modifications that do it: some parameters fade from or to nothing, some from or to a fixed value.
// The tables are made on first use and kept for the process. Main thread.
#pragma once

#include "medialib/edgemods/EdgeModification.h"

#include <list>
#include <memory>

namespace VtMediaLib {
class Effect;
}

namespace VtEditor {

class EffectEasingManager {
public:
    using Modifications = std::list<VtMediaLib::EdgeModification>;

    // Empty for a kind without fades; a parameter the effect lacks adds nothing.
    static Modifications leftEdgeModifiersForEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect);
    static Modifications rightEdgeModifiersForEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect);
    static std::shared_ptr<VtMediaLib::Effect> modifyEffect(std::shared_ptr<VtMediaLib::Effect> effect) {
        return effect;
    }
};

} // namespace VtEditor
