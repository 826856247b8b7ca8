// Small owners for effect tests: a clip-like owner (Media, Effectable and
// Temporal) with a start tick, a duration and a scalar, and a track-like owner
// that is only Effectable; plus a parameterless effect kind.
#pragma once

#include "medialib/datatypes/Temporal.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/VectorEffectable.h"
#include "medialib/timeline/Media.h"

#include <memory>
#include <string>

namespace EffectsTest {

using namespace VtMediaLib;

// A clip of `duration` ticks starting at `start` on its track; its parameter
// time is mediaStart + t / scalar. Sets itself as parent of the effects it adds.
class FakeClip : public Media,
                 public Effectable,
                 public Temporal,
                 public std::enable_shared_from_this<FakeClip> {
public:
    explicit FakeClip(std::weak_ptr<const ThreadSafe> lock) : m_lock(std::move(lock)) {}

    unsigned xmlIdent(XMLOptions&) const override { return 0; }
    SafeRational rationalScalar() const override { return scalar; }
    int numParameters() const override { return 0; }
    std::unique_ptr<ParameterList> parameterVector() const override {
        return std::make_unique<ParameterList>(m_lock);
    }
    RationalTime toParameterTime(ParameterPtr, SafeRational t) const override {
        return mediaStart + t / scalar;
    }
    SafeRational fromParameterTime(ParameterPtr, RationalTime t) const override {
        return (t.asRational() - mediaStart) * scalar;
    }
    SafeRational fromGlobalToParametricTime(SafeRational t) const override { return t - SafeRational(start); }
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override {
        SafeRational const local = t - SafeRational(start);
        if (local <= SafeRational(0))
            return 0;
        return local >= SafeRational(length) ? SafeRational(length) : local;
    }

    long long startTime() const override { return start; }
    long long endTime() const override { return start + length; }
    long long duration() const override { return length; }

    LinkIterator linkBegin() const override { return LinkIterator(m_links.cbegin(), m_lock); }
    LinkIterator linkEnd() const override { return LinkIterator(m_links.cend(), m_lock); }
    LinkList::iterator linkBegin() override { return m_links.begin(); }
    LinkList::iterator linkEnd() override { return m_links.end(); }
    bool isLinkedWith(std::shared_ptr<Media const> const&) const override { return false; }
    void link(std::shared_ptr<Media> const&) override {}
    std::weak_ptr<Track const> parentTrack() const override { return {}; }

    int addEffect(std::shared_ptr<Effect> effect) override {
        effect->setParentEffectable(std::weak_ptr<Effectable>(shared_from_this()));
        return m_effects.addEffect(effect);
    }
    void insertEffect(std::shared_ptr<Effect> effect, int index) override {
        m_effects.insertEffect(effect, index);
    }
    void swapEffectOrder(int a, int b) override { m_effects.swapEffectOrder(a, b); }
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<const Effect> effect) override {
        auto removed = m_effects.removeEffect(effect);
        removed.first->setParentEffectable({});
        return removed;
    }
    std::pair<std::shared_ptr<Effect>, int> removeEffect(int index) override {
        return m_effects.removeEffect(index);
    }
    std::shared_ptr<Effect> effectAtIndex(int index) override { return m_effects.effectAtIndex(index); }
    std::shared_ptr<const Effect> effectAtIndex(int index) const override {
        return m_effects.effectAtIndex(index);
    }
    int numEffects() const override { return m_effects.numEffects(); }
    std::vector<std::shared_ptr<const Effect>> allEffects() const override { return m_effects.allEffects(); }

    long long start = 0;
    long long length = 300;
    SafeRational scalar = 1;
    SafeRational mediaStart = 0;

private:
    std::weak_ptr<const ThreadSafe> m_lock;
    LinkList m_links;
    VectorEffectable m_effects;
};

// A track-like owner: an effect list that sets no parent and converts nothing.
class FakeTrack : public VectorEffectable {};

// An effect kind without parameters, for the base class's behaviour.
class PlainEffect : public Effect {
public:
    using Effect::Effect;
    PlainEffect* clone() const override { return new PlainEffect(*this); }
    std::list<ParameterInterface const*> parameters() const override { return {}; }
    std::unique_ptr<ParameterList> parameterVector() const override {
        return std::make_unique<ParameterList>(projectMutex());
    }
    SafeRational rationalScalar() const override { return 1; }
};

} // namespace EffectsTest
