/*
 * Gathers the notifications of a clip, its effects and their parameters into one notify to this
 * object's own observers. Changes of an effect or parameter are passed straight on; a notification
 * from the clip first brings the effect watchers up to date, then compares the clip's list with
 * the copy in m_effects. That copy and the parameter watchers are renewed together, so the
 * watchers belong to the effects last copied.
 */
#include "rendering/effects/MediaEffectListMonitor.h"

#include "medialib/datatypes/CrossCast.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/ParameterInterface.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace VtRenderLib {

namespace {

VtMediaLib::Effectable const& effectsOf(VtMediaLib::Media const& media) {
    return VtMediaLib::crossCastRef<VtMediaLib::Effectable const>(media);
}

VtMediaLib::Observable const& observableOf(VtMediaLib::Media const& media) {
    return VtMediaLib::crossCastRef<VtMediaLib::Observable const>(media);
}

} // namespace

MediaEffectListMonitor::MediaEffectListMonitor(std::shared_ptr<VtMediaLib::Media const> media)
    : m_media(std::move(media)) {
    // The copy is taken before attaching, so the first notification has a list to compare with.
    syncEffectList();
    observableOf(*m_media).attach(this);
    updateEffectObservers();
}

MediaEffectListMonitor::~MediaEffectListMonitor() {
    observableOf(*m_media).detach(this);
    // The watchers were given a pointer to this monitor, so they are released while all its
    // members still exist.
    m_parameterWatchers.clear();
    m_effectWatchers.clear();
}

void MediaEffectListMonitor::observerUpdate() {
    updateEffectObservers();
    if (effectListChanged()) {
        notify();
        syncEffectList();
    }
}

void MediaEffectListMonitor::effectChanged(std::shared_ptr<VtMediaLib::Effect const> const&) {
    notify();
}

void MediaEffectListMonitor::parameterChanged(std::shared_ptr<VtMediaLib::ParameterInterface const> const&) {
    notify();
}

void MediaEffectListMonitor::syncEffectList() {
    VtMediaLib::Effectable const& effects = effectsOf(*m_media);
    m_effects.clear();
    int const count = effects.numEffects();
    for (int i = 0; i < count; ++i)
        m_effects.push_back(effects.effectAtIndex(i));
    syncEffectParameters();
}

void MediaEffectListMonitor::syncEffectParameters() {
    // Made anew as a whole: two effects with three parameters each give six watchers.
    m_parameterWatchers.clear();
    for (auto const& effect : m_effects) {
        auto const parameters = effect->parameterVector();
        for (auto const& parameter : *parameters)
            m_parameterWatchers.push_back(std::make_shared<ParameterWatcher>(
                this, &MediaEffectListMonitor::parameterChanged, parameter));
    }
}

void MediaEffectListMonitor::updateEffectObservers() {
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> const all = effectsOf(*m_media).allEffects();
    for (auto const& effect : all)
        if (m_effectWatchers.find(effect) == m_effectWatchers.end())
            m_effectWatchers.emplace(effect, std::make_shared<EffectWatcher>(
                                                 this, &MediaEffectListMonitor::effectChanged, effect));
    std::erase_if(m_effects,
                  [&](auto const& effect) { return std::find(all.begin(), all.end(), effect) == all.end(); });
}

bool MediaEffectListMonitor::effectListChanged() const {
    // Must come before the comparison of contents, which indexes m_effects up to the clip's own
    // count.
    if (effectsOf(*m_media).numEffects() != static_cast<int>(m_effects.size()))
        return true;
    return !listContentsAreEqual();
}

bool MediaEffectListMonitor::listContentsAreEqual() const {
    VtMediaLib::Effectable const& effects = effectsOf(*m_media);
    int const count = effects.numEffects();
    for (int i = 0; i < count; ++i)
        if (effects.effectAtIndex(i) != m_effects[static_cast<size_t>(i)])
            return false;
    return true;
}

} // namespace VtRenderLib
