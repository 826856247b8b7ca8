/*
 * Answers whether an action, edge transition or effect is still held by its bin or owner. Each
 * check asks the holder and not the object, which may outlive its removal while a selection or
 * caller still points to it. Objects are matched by pointer, so an equal copy does not count.
 */
#include "editor/core/operations/SelectedObjectState.h"

#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransition.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"

#include <algorithm>

namespace VtEditor {

bool isActionFiled(ZuMediaLib::ZuProject const& project,
                   std::shared_ptr<ZuMediaLib::Action const> const& action) {
    // The action may be in any of the three bins, and a bin the project lacks is skipped.
    for (auto const& bin : {project.actionBin(), project.afActionBin(), project.audioActionBin()}) {
        if (bin && bin->containsAction(action))
            return true;
    }
    return false;
}

bool isEdgeTransitionFiled(ZuMediaLib::ZuProject const& project,
                           std::shared_ptr<ZuMediaLib::EdgeTransition const> const& transition) {
    auto const clip = transition->media();
    for (auto const& bin : {project.videoEdgeTransitionBin(), project.audioEdgeTransitionBin()}) {
        if (!bin)
            continue;
        // Bins are searched by clip, and the transition may sit at either end of it, so both sides
        // are compared.
        if (std::shared_ptr<ZuMediaLib::EdgeTransition const>(bin->leftEdgeTransitionForMedia(clip)) ==
                transition ||
            std::shared_ptr<ZuMediaLib::EdgeTransition const>(bin->rightEdgeTransitionForMedia(clip)) ==
                transition)
            return true;
    }
    return false;
}

bool hasEffect(VtMediaLib::Effectable const& owner, std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    auto const effects = owner.allEffects();
    return std::find(effects.begin(), effects.end(), effect) != effects.end();
}

} // namespace VtEditor
