/*
 * Carries a global time down a chain of containers. The parent links are followed upwards from the
 * given converter, then the conversions are applied in the opposite order, so that each step
 * receives the time its parent has just produced. The two public walks share this traversal and
 * differ only in the step they pass to it.
 */
#include "medialib/effects/EffectTimeConverter.h"

#include <vector>

namespace VtMediaLib {

namespace {

// Applies `step` from the outermost container down to `converter`.
template <class Step>
SafeRational walkDown(EffectTimeConverter const* converter, SafeRational time, Step step) {
    // The chain is followed upwards once; a container's nesting depth is small.
    std::vector<EffectTimeConverter const*> chain;
    for (EffectTimeConverter const* current = converter; current != nullptr;
         current = current->timeConverterParent())
        chain.push_back(current);

    SafeRational running = time;
    // With a clip, its track and its mixer collected in that order, the mixer converts first and
    // the clip last.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        running = step(**it, running);
    return running;
}

} // namespace

SafeRational EffectTimeConverter::recursiveFromGlobalToParametricTime(EffectTimeConverter const* converter,
                                                                      SafeRational globalTime) {
    return walkDown(converter, globalTime,
                    [](EffectTimeConverter const& c, SafeRational t) { return c.parentTimeToThisTime(t); });
}

SafeRational
EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(EffectTimeConverter const* converter,
                                                                 SafeRational globalTime) {
    return walkDown(converter, globalTime, [](EffectTimeConverter const& c, SafeRational t) {
        return c.clippingParentTimeToThisTime(t);
    });
}

} // namespace VtMediaLib
