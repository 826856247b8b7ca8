/*
 * Keeps an ordered list of component descriptions with factories and turns a search into a running
 * unit in two steps: FindNextComponent walks the list, then OpenAComponent runs the factory of the
 * entry found. The registry is built on first use and fills itself before a search can see it.
 * Handles are plain pointers to heap entries, so the lock covers the list alone and opening reads
 * the entry without it. CloseComponent deletes what OpenAComponent handed out.
 */
#include "engine/audio/AudioComponentRegistry.h"

#include "engine/audio/AudioUnitInstance.h"
#include "engine/audio/units/DynamicsProcessorUnit.h"
#include "engine/audio/units/FormatConverterUnit.h"
#include "engine/audio/units/RestorationUnit.h"
#include "engine/audio/units/ScheduledSoundPlayerUnit.h"
#include "engine/audio/units/StereoMixerUnit.h"
#include "engine/audio/units/TimePitchUnit.h"

namespace VtRenderLib {

namespace {

// Flags are compared only in the bits the mask names, so a zero mask accepts any flags. With
// wanted flags 1 and mask 3, an entry with flags 3 fails, since 3 & 3 is 3 and 1 & 3 is 1.
bool matches(ComponentDescription const& have, ComponentDescription const& want) {
    return (!want.componentType || want.componentType == have.componentType) &&
           (!want.componentSubType || want.componentSubType == have.componentSubType) &&
           (!want.componentManufacturer || want.componentManufacturer == have.componentManufacturer) &&
           ((have.componentFlags & want.componentFlagsMask) ==
            (want.componentFlags & want.componentFlagsMask));
}

template <class Unit> AudioComponentRegistry::Factory factoryOf() {
    return [] { return std::unique_ptr<AudioUnitInstance>(new Unit()); };
}

} // namespace

AudioComponentRegistry& AudioComponentRegistry::instance() {
    // A function-local static is initialised once even when several threads arrive together.
    static AudioComponentRegistry registry;
    return registry;
}

AudioComponentRegistry::AudioComponentRegistry() {
    // Runs while the static in instance() is still being initialised, so registration must work on
    // this object and not call instance() again.
    registerBuiltInUnits();
}

// The order of registration is the order of search: asking for the effect type alone yields pitch
// first, then dynamics, then restoration.
void AudioComponentRegistry::registerBuiltInUnits() {
    auto const apple = kAudioUnitManufacturer_Apple;
    registerComponent({kAudioUnitType_Mixer, kAudioUnitSubType_StereoMixer, apple, 0, 0}, "Stereo mixer",
                      factoryOf<StereoMixerUnit>());
    registerComponent({kAudioUnitType_FormatConverter, kAudioUnitSubType_AUConverter, apple, 0, 0},
                      "Format converter", factoryOf<FormatConverterUnit>());
    registerComponent({kAudioUnitType_FormatConverter, kAudioUnitSubType_TimePitch, apple, 0, 0},
                      "Time-stretch",
                      [] { return std::make_unique<TimePitchUnit>(TimePitchUnit::Form::Converter); });
    // Shares its subtype with the converter entry above; the component type tells the two forms
    // apart, so callers must give it to get this one.
    registerComponent({kAudioUnitType_Effect, kAudioUnitSubType_TimePitch, apple, 0, 0}, "Pitch",
                      [] { return std::make_unique<TimePitchUnit>(TimePitchUnit::Form::Effect); });
    registerComponent({kAudioUnitType_Effect, kAudioUnitSubType_DynamicsProcessor, apple, 0, 0},
                      "Dynamics processor", factoryOf<DynamicsProcessorUnit>());
    registerComponent({kAudioUnitType_Effect, kRestorationUnitSubType, kRestorationUnitManufacturer, 0, 0},
                      "Audio restoration", factoryOf<RestorationUnit>());
    registerComponent({kAudioUnitType_Generator, kAudioUnitSubType_ScheduledSoundPlayer, apple, 0, 0},
                      "Scheduled slice player", factoryOf<ScheduledSoundPlayerUnit>());
}

void AudioComponentRegistry::registerComponent(ComponentDescription const& description, std::string name,
                                               Factory factory) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each entry has its own heap block, so growth of the vector moves only the owning pointers.
    // Duplicates are not rejected; the earlier one is found first.
    m_entries.push_back(std::make_unique<Entry>(Entry{description, std::move(name), std::move(factory)}));
}

AudioComponentRegistry::Entry const*
AudioComponentRegistry::findNext(Entry const* previous, ComponentDescription const& description) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t i = 0;
    if (previous) {
        // Steps to the entry after the previous one: if that sits at index 2, the search resumes
        // at 3. A pointer that is not in the list runs past the end and gives null.
        while (i < m_entries.size() && m_entries[i].get() != previous)
            ++i;
        ++i;
    }
    for (; i < m_entries.size(); ++i) {
        if (matches(m_entries[i]->description, description))
            return m_entries[i].get();
    }
    return nullptr;
}

Component FindNextComponent(Component previous, ComponentDescription const* description) {
    if (!description)
        return nullptr;
    return AudioComponentRegistry::instance().findNext(previous, *description);
}

OSStatus OpenAComponent(Component component, AudioUnit* outUnit) {
    if (!component || !outUnit)
        return paramErr;
    *outUnit = nullptr;
    // The factory makes a new instance for every call. Ownership passes to the caller at
    // release(), and a null result leaves the output null.
    std::unique_ptr<AudioUnitInstance> unit = component->factory();
    if (!unit)
        return kAudioUnitErr_FailedInitialization;
    *outUnit = unit.release();
    return noErr;
}

OSStatus CloseComponent(AudioUnit unit) {
    if (!unit)
        return paramErr;
    delete unit;
    return noErr;
}

} // namespace VtRenderLib
