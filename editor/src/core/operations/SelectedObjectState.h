// Whether a selected object is still where the model keeps it. An edit that visits a clip before its
// action, transition or effect may already have taken the object away with its clip; these say so,
// so that the later visit finds nothing left to do. Read on the main thread between commands.
#pragma once

#include <memory>

namespace VtMediaLib {
class Effect;
class Effectable;
} // namespace VtMediaLib

namespace ZuMediaLib {
class Action;
class EdgeTransition;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

// Filed in one of the project's action bins.
bool isActionFiled(ZuMediaLib::ZuProject const& project,
                   std::shared_ptr<ZuMediaLib::Action const> const& action);
// One of the project's transition bins holds it for its clip.
bool isEdgeTransitionFiled(ZuMediaLib::ZuProject const& project,
                           std::shared_ptr<ZuMediaLib::EdgeTransition const> const& transition);
// The very effect is among the owner's effects.
bool hasEffect(VtMediaLib::Effectable const& owner, std::shared_ptr<VtMediaLib::Effect const> const& effect);

} // namespace VtEditor
