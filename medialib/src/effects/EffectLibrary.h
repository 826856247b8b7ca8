// The process-wide catalogue of effect definitions: every EffectDef by name and
// eight ordered category lists of effect names. Created and loaded by the first
// call of instance() (on any thread, exactly once) and kept until the process
// ends; afterwards only read, from any thread, without a lock.
#pragma once

#include "medialib/datatypes/VtObject.h"
#include "medialib/effects/EffectDef.h"

#include <map>
#include <string>
#include <vector>

namespace VtMediaLib {

namespace platform {
class ImageFilterCatalogue;
}

class EffectLibrary : public VtObject {
public:
    using EffectDefMap = std::map<std::string, EffectDef>;
    using NameList = std::vector<std::string>;

    // The library, loaded with the built-in catalogue and the renderer's filter
    // names (platform::ImageFilterCatalogue) on first use.
    static EffectLibrary& instance();

    EffectLibrary(EffectLibrary const&) = delete;
    EffectLibrary& operator=(EffectLibrary const&) = delete;
    ~EffectLibrary() override = default;

    // --- category lists, in the order names were appended ---
    NameList const& visualTransitions() const { return m_visualTransitions; }
    NameList const& sourceOverlays() const { return m_sourceOverlays; }
    NameList const& visualEffects() const { return m_visualEffects; }
    NameList const& visualGenerators() const { return m_visualGenerators; }
    NameList const& screenRecordingEffects() const { return m_screenRecordingEffects; }
    NameList const& audioEffects() const { return m_audioEffects; }
    NameList const& cursorEffects() const { return m_cursorEffects; }
    NameList const& clickEffects() const { return m_clickEffects; }

    // Exact, case-sensitive membership of the name in a list. A listed name need
    // not have a definition (the renderer's filters have none).
    bool isVisualTransitionName(std::string const& name) const;
    bool isSourceOverlayName(std::string const& name) const;
    bool isVisualEffectName(std::string const& name) const;
    bool isVisualGeneratorName(std::string const& name) const;
    bool isScreenRecordingEffect(std::string const& name) const;
    bool isAudioEffectName(std::string const& name) const;
    bool isCursorEffectName(std::string const& name) const;
    bool isClickEffectName(std::string const& name) const;

    // --- definitions ---
    bool hasEffect(std::string const& name) const;
    // Valid as long as the library lives; null when there is no definition.
    EffectDef const* effectDef(std::string const& name) const;
    // The first parameter definition of that name in `def`, or null.
    EffectDef::ParamDef const* paramDef(EffectDef const& def, std::string const& paramName) const;
    // The limit read as a double; 0.0 when the effect or parameter has no
    // definition. A limit of another kind throws std::bad_any_cast.
    double effectParamMin(std::string const& effectName, std::string const& paramName) const;
    double effectParamMax(std::string const& effectName, std::string const& paramName) const;

    // Adds a copy under the category (one of the eight category names). An
    // existing name or an unknown category is refused with a warning in the
    // log and false; the name is tested first.
    bool addEffect(EffectDef const& def, std::string const& category);

    // "EffectsLibrary", then per definition a line "\tEffect: name" and per
    // parameter "\t\tParameter: name:type", followed for "double" by
    // ":min:max:default" and for "point" by ":" and the default point.
    std::string description() const override;

    // --- category names, as addEffect takes them ---
    static std::string const& categoryVisualTransitions();
    static std::string const& categorySourceOverlays();
    static std::string const& categoryVisualEffects();
    static std::string const& categoryVisualGenerators();
    static std::string const& categoryScreenRecordingEffects();
    static std::string const& categoryAudioEffects();
    static std::string const& categoryCursorEffects();
    static std::string const& categoryClickEffects();

    static std::string const s_categoryVisualTransitions;
    static std::string const s_categorySourceOverlays;
    static std::string const s_categoryVisualEffects;
    static std::string const s_categoryVisualGenerators;
    static std::string const s_categoryScreenRecordingEffects;
    static std::string const s_categoryAudioEffects;
    static std::string const s_categoryCursorEffects;
    static std::string const s_categoryClickEffects;

private:
    friend class EffectLibraryTestAccess;
    struct Empty {};

    // Only instance() makes a loaded library.
    explicit EffectLibrary(platform::ImageFilterCatalogue const& filters);
    // Without any entry; for tests that build a library of their own.
    explicit EffectLibrary(Empty);

    // The built-in catalogue, then the renderer's transitions and video filters.
    void loadEffects(platform::ImageFilterCatalogue const& filters);

    EffectDefMap m_definitions;
    NameList m_visualTransitions;
    NameList m_sourceOverlays;
    NameList m_visualEffects;
    NameList m_visualGenerators;
    NameList m_screenRecordingEffects;
    NameList m_audioEffects;
    NameList m_cursorEffects;
    NameList m_clickEffects;
};

} // namespace VtMediaLib
