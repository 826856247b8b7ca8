// Our registry of audio components: each entry pairs a component description (type, subtype, maker)
// with a factory for one of our DSP units. The built-in units (stereo mixer, format converter,
// time-stretch and pitch, dynamics processor, audio restoration, scheduled-slice player) are
// registered when the registry is first used; FindNextComponent and OpenAComponent search and open
// them as the audio-unit wrappers expect. Any thread may search and open; registering takes the lock.
#pragma once

#include "engine/audio/CoreAudio.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VtRenderLib {

// Zero fields of a searched description match any value.
struct ComponentDescription {
    FourCharCode componentType;
    FourCharCode componentSubType;
    FourCharCode componentManufacturer;
    std::uint32_t componentFlags;
    std::uint32_t componentFlagsMask;
};

class AudioComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<AudioUnitInstance>()>;

    struct Entry {
        ComponentDescription description;
        std::string name;
        Factory factory;
    };

    static AudioComponentRegistry& instance();

    void registerComponent(ComponentDescription const& description, std::string name, Factory factory);
    // The entry after `previous` (from the start when null) that matches; null when none does.
    Entry const* findNext(Entry const* previous, ComponentDescription const& description) const;

private:
    AudioComponentRegistry();
    void registerBuiltInUnits();

    mutable std::mutex m_mutex;
    // Entries never move or go: handles found by findNext stay valid for the process.
    std::vector<std::unique_ptr<Entry>> m_entries;
};

using Component = AudioComponentRegistry::Entry const*;

// The next matching component after `previous` (null starts from the beginning); null when none.
Component FindNextComponent(Component previous, ComponentDescription const* description);
// A new, uninitialised instance of the component; closed with CloseComponent.
OSStatus OpenAComponent(Component component, AudioUnit* outUnit);
OSStatus CloseComponent(AudioUnit unit);

} // namespace VtRenderLib
