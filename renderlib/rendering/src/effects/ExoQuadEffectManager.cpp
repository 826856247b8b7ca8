/*
 * Turns the clip's drop shadow and reflection effects, picked out by name, into drawing objects
 * held in a list that is replaced whenever the effect count differs from the last one seen. A map
 * keyed by the model's effect carries each object, with all it has cached, from one list to the
 * next. Construction attaches to the clip and then runs the same update by hand.
 */
#include "rendering/effects/ExoQuadEffectManager.h"

#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/effects/DropShadowEffect.h"
#include "rendering/effects/ReflectionEffect.h"

#include <algorithm>

namespace VtRenderLib {

namespace {

VtMediaLib::Observable const* observableOf(VtMediaLib::VisualMedia const* clip) {
    return VtMediaLib::crossCast<VtMediaLib::Observable const>(clip);
}

} // namespace

ExoQuadEffectManager::ExoQuadEffectManager(std::shared_ptr<SharedCGLData> shared,
                                           std::shared_ptr<VtMediaLib::VisualMedia const> clip)
    : m_clip(std::move(clip)), m_shared(std::move(shared)) {
    if (auto const* subject = observableOf(m_clip.get()))
        subject->attach(this);
    observerUpdate();
}

ExoQuadEffectManager::~ExoQuadEffectManager() {
    if (auto const* subject = observableOf(m_clip.get()))
        subject->detach(this);
}

void ExoQuadEffectManager::effectSourceUpdated() {
    // Still null while the clip has had no effects: a count of 0 equals the starting
    // m_effectCount, so the update returns before making a list.
    if (!m_list)
        return;
    for (auto const& effect : *m_list)
        effect->effectSourceUpdated();
}

void ExoQuadEffectManager::observerUpdate() {
    auto const* effects = VtMediaLib::crossCast<VtMediaLib::Effectable const>(m_clip.get());
    int const count = effects ? effects->numEffects() : 0;
    if (count == m_effectCount)
        return;
    m_effectCount = count;
    // A new list instead of an edit in place, so whoever holds the earlier pointer can finish
    // walking it.
    auto list = std::make_shared<EffectList>();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<VtMediaLib::Effect const> const effect = effects->effectAtIndex(i);
        std::string const& name = effect->name();
        if (name == "DropShadow") {
            auto& entry = m_effects[effect];
            if (!entry)
                entry = std::make_shared<DropShadowEffect>(m_clip, m_shared, effect);
            list->push_back(entry);
        } else if (name == "Reflection") {
            auto& entry = m_effects[effect];
            if (!entry)
                entry = std::make_shared<ReflectionEffect>(m_clip, m_shared, effect);
            // Shadow A, reflection B, reflection C in the clip's order end up as C, B, A.
            list->push_front(entry);
        }
    }
    m_list = list;
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (std::find(m_list->begin(), m_list->end(), it->second) == m_list->end())
            it = m_effects.erase(it);
        else
            ++it;
    }
}

} // namespace VtRenderLib
