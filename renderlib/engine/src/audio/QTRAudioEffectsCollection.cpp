/*
 * Maps the clip's effect list onto render objects and links their units into a chain. syncEffects
 * fills and prunes the map; the later passes walk the clip's list afresh and look each effect up,
 * because the map is ordered by pointer and cannot give the chain order. An effect added to the
 * clip after the last sync has no entry yet and is left out of the chain, so syncEffects has to
 * come before the other calls.
 */
#include "engine/audio/QTRAudioEffectsCollection.h"

#include "engine/audio/QTRAudioEffect.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace VtRenderLib {

QTRAudioEffectsCollection::QTRAudioEffectsCollection(std::shared_ptr<VtMediaLib::Effectable const> effectable,
                                                     AudioOutputter const* outputter)
    : m_effectable(std::move(effectable)), m_outputter(outputter) {}

QTRAudioEffectsCollection::~QTRAudioEffectsCollection() = default;

void QTRAudioEffectsCollection::syncEffects() {
    std::list<std::shared_ptr<QTRAudioEffect>> added;
    // The map's keys own their effects, so the address of a removed effect cannot be taken by a
    // new one while its entry still stands.
    QTREffectSyncer::syncAddedEffects(m_renderObjects, m_effectable, *m_outputter, &added);
    QTREffectSyncer::syncDeletedEffects(m_renderObjects, m_effectable);
}

std::vector<QTRAudioEffect*> QTRAudioEffectsCollection::renderedEffects() const {
    std::vector<QTRAudioEffect*> rendered;
    auto const& library = VtMediaLib::EffectLibrary::instance();
    int const n = m_effectable->numEffects();
    for (int i = 0; i < n; ++i) {
        auto const effect = m_effectable->effectAtIndex(i);
        // The clip's list may also hold effects that are not audio; they are passed over here and
        // in initialize without a report.
        if (!library.isAudioEffectName(effect->name()))
            continue;
        auto const found = m_renderObjects.find(effect);
        // A null entry marks an effect for which create() made no render object, so finding the
        // key is not enough.
        if (found != m_renderObjects.end() && found->second)
            rendered.push_back(found->second.get());
    }
    return rendered;
}

void QTRAudioEffectsCollection::initialize(std::uint32_t maxFrames,
                                           AudioStreamBasicDescription const& inputFormat,
                                           AudioStreamBasicDescription const& outputFormat) {
    auto const& library = VtMediaLib::EffectLibrary::instance();
    int const n = m_effectable->numEffects();
    for (int i = 0; i < n; ++i) {
        auto const effect = m_effectable->effectAtIndex(i);
        if (!library.isAudioEffectName(effect->name()))
            continue;
        auto const found = m_renderObjects.find(effect);
        if (found == m_renderObjects.end() || !found->second) {
            VtLog::error(effect->name(), " qtrAudioEffect should exist!");
            continue;
        }
        // Each unit is set up with the input format; the output format is only stored.
        found->second->initialize(maxFrames, inputFormat);
    }
    // Reached only when no unit threw, so a failed set-up leaves the earlier size and formats in
    // place.
    m_maxFrames = maxFrames;
    m_inputFormat = inputFormat;
    m_outputFormat = outputFormat;
}

void QTRAudioEffectsCollection::reset() {
    for (QTRAudioEffect* effect : renderedEffects()) {
        if (AudioUnitBase* head = effect->auHead())
            head->reset();
    }
}

AudioUnitBase* QTRAudioEffectsCollection::connectAUs(AudioUnitBase* unit) {
    AudioUnitBase* previous = nullptr;
    for (QTRAudioEffect* effect : renderedEffects()) {
        AudioUnitBase* head = effect->auHead();
        if (!head)
            continue;
        // With heads a and b after unit u, a is fed from u, b from a, and b is returned. An effect
        // without a head is bridged: the next head connects to the last one before it. If u is
        // null, the first head gets no connection here but still feeds the second.
        AudioUnitBase* const source = previous ? previous : unit;
        if (source)
            head->connectToAU(source->audioUnit(), 0, 0);
        previous = head;
    }
    return previous ? previous : unit;
}

AudioUnitBase* QTRAudioEffectsCollection::connectAUs(AudioBufferList* list, std::uint32_t count,
                                                     std::uint32_t bus) {
    AudioUnitBase* previous = nullptr;
    for (QTRAudioEffect* effect : renderedEffects()) {
        AudioUnitBase* head = effect->auHead();
        if (!head)
            continue;
        // Only the first head reads the buffer list; each later one pulls from its predecessor.
        // Null comes back when no effect has a head, and then nothing reads the list.
        if (previous)
            head->connectToAU(previous->audioUnit(), 0, 0);
        else
            head->connectToCallback(list, count, bus);
        previous = head;
    }
    return previous;
}

void QTRAudioEffectsCollection::setEffectParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                                    long long t) {
    for (QTRAudioEffect* effect : renderedEffects())
        effect->setParameters(clip, t);
}

// Gives one entry per rendered effect in chain order, with null standing for an effect that has no
// head.
std::vector<AudioUnitBase*> QTRAudioEffectsCollection::audioUnits() {
    std::vector<AudioUnitBase*> units;
    for (QTRAudioEffect* effect : renderedEffects())
        units.push_back(effect->auHead());
    return units;
}

} // namespace VtRenderLib
