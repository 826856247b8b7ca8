/*
 * Keeps effects in a vector whose positions are their order, and copies it by cloning the effects.
 * Operations that take a position check it before touching the vector, so a refused call leaves
 * the list as it was. Removal hands back the effect with its old position, which is what
 * insertEffect() needs to put it back.
 */
#include "medialib/effects/VectorEffectable.h"

#include "medialib/effects/Effect.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ValueException.h"

namespace VtMediaLib {

VectorEffectable::VectorEffectable(VectorEffectable const& other)
    : VtObject(other), Effectable(other), Cloneable(other) {
    m_effects.reserve(other.m_effects.size());
    // Inside a constructor addEffect() resolves to this class's version, even when a derived
    // object is being built.
    for (auto const& effect : other.m_effects) {
        // The list accepts empty entries; a copy keeps them empty instead of
        // dereferencing them.
        addEffect(effect ? std::shared_ptr<Effect>(effect->clone()) : std::shared_ptr<Effect>());
    }
}

int VectorEffectable::addEffect(std::shared_ptr<Effect> effect) {
    m_effects.push_back(std::move(effect));
    return numEffects() - 1;
}

void VectorEffectable::insertEffect(std::shared_ptr<Effect> effect, int index) {
    // Unlike checkIndex(), this accepts the position just past the end, which appends: with 3
    // effects, 3 is valid for inserting but not for reading.
    if (index < 0 || index > numEffects())
        throw IndexException(index);
    m_effects.insert(m_effects.begin() + index, std::move(effect));
}

void VectorEffectable::swapEffectOrder(int first, int second) {
    checkIndex(first);
    checkIndex(second);
    std::swap(m_effects[static_cast<size_t>(first)], m_effects[static_cast<size_t>(second)]);
}

std::pair<std::shared_ptr<Effect>, int> VectorEffectable::removeEffect(std::shared_ptr<const Effect> effect) {
    using Failure = ValueException<std::shared_ptr<const Effect>>;
    if (!effect)
        throw Failure("trying to remove a null effect", effect);
    for (size_t i = 0; i < m_effects.size(); ++i) {
        // An effect listed twice loses only its first entry, since the search stops at the first
        // match.
        if (m_effects[i].get() == effect.get()) {
            // The pointer is taken before the erase, which could otherwise destroy the effect by
            // dropping its last reference.
            std::shared_ptr<Effect> removed = m_effects[i];
            m_effects.erase(m_effects.begin() + static_cast<std::ptrdiff_t>(i));
            return {removed, static_cast<int>(i)};
        }
    }
    throw Failure("effect to remove isn't found", effect);
}

std::pair<std::shared_ptr<Effect>, int> VectorEffectable::removeEffect(int index) {
    checkIndex(index);
    std::shared_ptr<Effect> removed = m_effects[static_cast<size_t>(index)];
    m_effects.erase(m_effects.begin() + index);
    return {removed, index};
}

std::shared_ptr<Effect> VectorEffectable::effectAtIndex(int index) {
    checkIndex(index);
    return m_effects[static_cast<size_t>(index)];
}

std::shared_ptr<const Effect> VectorEffectable::effectAtIndex(int index) const {
    checkIndex(index);
    return m_effects[static_cast<size_t>(index)];
}

int VectorEffectable::numEffects() const {
    return static_cast<int>(m_effects.size());
}

std::vector<std::shared_ptr<const Effect>> VectorEffectable::allEffects() const {
    // The vector is a snapshot: later changes to the order do not reach it, but the effects
    // themselves are shared.
    return {m_effects.begin(), m_effects.end()};
}

VectorEffectable* VectorEffectable::clone() const {
    return new VectorEffectable(*this);
}

void VectorEffectable::checkIndex(int index) const {
    // Negative positions are refused here, before a caller's cast to size_t would turn them into
    // huge ones.
    if (index < 0 || index >= numEffects())
        throw IndexException(index);
}

} // namespace VtMediaLib
