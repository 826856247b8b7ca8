/*
 * Finds a clip's other interfaces by dynamic_cast from Media, giving null when its actual class
 * lacks them. The pointers point into the clip itself, own nothing and must not outlive it.
 */
#include "actionlib/MediaParts.h"

#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/effects/Effectable.h"

namespace ZuMediaLib {

VtMediaLib::Effectable const* effectsOf(VtMediaLib::Media const& media) {
    return dynamic_cast<VtMediaLib::Effectable const*>(&media);
}

// A clip without an effect list counts as having 0 effects.
int numEffectsOf(VtMediaLib::Media const& media) {
    VtMediaLib::Effectable const* effects = effectsOf(media);
    return effects ? effects->numEffects() : 0;
}

VtMediaLib::Observable const* observableOf(VtMediaLib::Media const& media) {
    return dynamic_cast<VtMediaLib::Observable const*>(&media);
}

VtMediaLib::SubProject const* subProjectOf(VtMediaLib::Media const& media) {
    return dynamic_cast<VtMediaLib::SubProject const*>(&media);
}

} // namespace ZuMediaLib
