/*
 * Hands out shared effect units and counts their uses. The declicker and the declipper each sit in
 * one static slot, while noise reduction has a map of slots by key. An acquire makes the unit on
 * first use and otherwise adds to the count; a release takes one off, and the last one drops the
 * slot's pointer. Each acquire therefore needs one release of the same kind or key.
 */
#include "engine/audio/SharedIzotopeInstance.h"

#include "engine/audio/IzotopeAudioUnitEffect.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <map>

namespace VtRenderLib {

namespace {

using Slot = SharedResourceWithRefCount<IzotopeAudioUnitEffect>;

Slot& declipperSlot() {
    static Slot slot;
    return slot;
}

Slot& declickerSlot() {
    static Slot slot;
    return slot;
}

std::map<std::string, Slot>& noiseReductionInstances() {
    static std::map<std::string, Slot> instances;
    return instances;
}

std::shared_ptr<IzotopeAudioUnitEffect> doAcquireInstance(Slot& slot, bool declipper) {
    if (slot.instance) {
        ++slot.count;
        return slot.instance;
    }
    // The slot is filled only after the unit is made and switched, so an exception on the way
    // leaves the slot empty with a count of 0.
    auto instance = std::make_shared<IzotopeAudioUnitEffect>();
    if (declipper)
        instance->setAsDeclipper();
    else
        instance->setAsDeclicker();
    instance->setTraining(false);
    slot.instance = instance;
    slot.count = 1;
    return slot.instance;
}

// True when the slot let go of its instance.
bool doRelease(Slot& slot) {
    // A release with nothing counted changes nothing, so the count cannot go below 0 and upset the
    // next acquire.
    if (slot.count <= 0)
        return !slot.instance;
    if (slot.count-- == 1) {
        // Only the slot's pointer goes: an effect that still holds the unit keeps it alive, and
        // the next acquire makes a new one.
        slot.instance.reset();
        return true;
    }
    return false;
}

} // namespace

std::shared_ptr<IzotopeAudioUnitEffect>
SharedIzotopeInstance::acquireNoiseReductionInstance(std::string const& key) {
    auto& instances = noiseReductionInstances();
    if (auto found = instances.find(key); found != instances.end()) {
        ++found->second.count;
        return found->second.instance;
    }
    auto instance = std::make_shared<IzotopeAudioUnitEffect>();
    instance->setAsNoiseReduction();
    instances[key] = Slot{instance, 1};
    return instance;
}

void SharedIzotopeInstance::releaseNoiseReductionInstance(std::string const& key) {
    auto& instances = noiseReductionInstances();
    auto found = instances.find(key);
    if (found == instances.end()) {
        VtLog::warn("CacheUtil::doFindAndRelease: Trying to release an instance that doesn't exist");
        return;
    }
    // The entry goes with its last use, so a key found in the map has a count of at least 1.
    if (doRelease(found->second))
        instances.erase(found);
}

std::shared_ptr<IzotopeAudioUnitEffect> SharedIzotopeInstance::acquireDeclipperInstance() {
    return doAcquireInstance(declipperSlot(), true);
}

void SharedIzotopeInstance::releaseDeclipperInstance() {
    doRelease(declipperSlot());
}

std::shared_ptr<IzotopeAudioUnitEffect> SharedIzotopeInstance::acquireDeclickerInstance() {
    return doAcquireInstance(declickerSlot(), false);
}

void SharedIzotopeInstance::releaseDeclickerInstance() {
    doRelease(declickerSlot());
}

int SharedIzotopeInstance::noiseReductionUseCount(std::string const& key) {
    auto const found = noiseReductionInstances().find(key);
    return found == noiseReductionInstances().end() ? 0 : found->second.count;
}

int SharedIzotopeInstance::declickerUseCount() {
    return declickerSlot().count;
}

int SharedIzotopeInstance::declipperUseCount() {
    return declipperSlot().count;
}

} // namespace VtRenderLib
