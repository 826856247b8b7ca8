// The interface of everything that holds an ordered list of effects (clips,
// groups, tracks, mixers). Reading operations lock the project's read lock in
// the implementations; changes run inside commands under the write lock.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace VtMediaLib {

class Effect;

class Effectable {
public:
    virtual ~Effectable() = default;

    // Returns the position the effect was given.
    virtual int addEffect(std::shared_ptr<Effect> effect) = 0;
    virtual void insertEffect(std::shared_ptr<Effect> effect, int index) = 0;
    virtual void swapEffectOrder(int first, int second) = 0;
    // Both return the removed effect and the position it held.
    virtual std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<const Effect> effect) = 0;
    virtual std::pair<std::shared_ptr<Effect>, int> removeEffect(int index) = 0;
    // An index below 0 or not below numEffects() raises IndexException.
    virtual std::shared_ptr<Effect> effectAtIndex(int index) = 0;
    virtual std::shared_ptr<const Effect> effectAtIndex(int index) const = 0;
    virtual int numEffects() const = 0;
    virtual std::vector<std::shared_ptr<const Effect>> allEffects() const = 0;
};

} // namespace VtMediaLib
