/*
 * Keeps effect definitions in a map by name and effect names in ordered lists by category, and
 * answers questions about both. Loading runs inside the constructor, so the object that instance()
 * hands out is already filled. The category tests read the lists alone, while hasEffect and the
 * parameter queries read the map, so a name can be known to one side and not to the other.
 * addEffect writes to both sides, once its checks have passed.
 */
#include "medialib/effects/EffectLibrary.h"

#include "medialib/datatypes/Point.h"
#include "medialib/platform/ImageFilterCatalogue.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <any>
#include <sstream>

namespace VtMediaLib {

// addEffect compares these by content, so an equal text from elsewhere selects the same category.
// They are built during static initialisation, so static initialisers in other source files cannot
// count on them being ready.
std::string const EffectLibrary::s_categoryVisualTransitions = "categoryVisualTransitions";
std::string const EffectLibrary::s_categorySourceOverlays = "categorySourceOverlays";
std::string const EffectLibrary::s_categoryVisualEffects = "categoryVisualEffects";
std::string const EffectLibrary::s_categoryVisualGenerators = "categoryVisualGenerators";
std::string const EffectLibrary::s_categoryScreenRecordingEffects = "categoryScreenRecordingEffects";
std::string const EffectLibrary::s_categoryAudioEffects = "categoryAudioEffects";
std::string const EffectLibrary::s_categoryCursorEffects = "categoryCursorEffects";
std::string const EffectLibrary::s_categoryClickEffects = "categoryClickEffects";

namespace {

bool listHolds(EffectLibrary::NameList const& list, std::string const& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

// The provider's result is dereferenced in the first call, so a usable catalogue has to be in
// place by then; later calls do not ask for it again. If loading throws, the static stays unbuilt
// and the next call tries afresh.
EffectLibrary& EffectLibrary::instance() {
    // Made once even when several threads ask at the same moment; the others
    // wait until loading is done.
    static EffectLibrary library(*platform::ImageFilterCatalogue::provider());
    return library;
}

// The catalogue is read during loading and not kept, so it need not outlive the constructor.
EffectLibrary::EffectLibrary(platform::ImageFilterCatalogue const& filters) {
    loadEffects(filters);
}

EffectLibrary::EffectLibrary(Empty) {}

bool EffectLibrary::isVisualTransitionName(std::string const& name) const {
    return listHolds(m_visualTransitions, name);
}

bool EffectLibrary::isSourceOverlayName(std::string const& name) const {
    return listHolds(m_sourceOverlays, name);
}

bool EffectLibrary::isVisualEffectName(std::string const& name) const {
    return listHolds(m_visualEffects, name);
}

bool EffectLibrary::isVisualGeneratorName(std::string const& name) const {
    return listHolds(m_visualGenerators, name);
}

bool EffectLibrary::isScreenRecordingEffect(std::string const& name) const {
    return listHolds(m_screenRecordingEffects, name);
}

bool EffectLibrary::isAudioEffectName(std::string const& name) const {
    return listHolds(m_audioEffects, name);
}

bool EffectLibrary::isCursorEffectName(std::string const& name) const {
    return listHolds(m_cursorEffects, name);
}

bool EffectLibrary::isClickEffectName(std::string const& name) const {
    return listHolds(m_clickEffects, name);
}

// Looks at the definitions, not the lists: a renderer filter listed without a definition gives
// false here although isVisualEffectName gives true.
bool EffectLibrary::hasEffect(std::string const& name) const {
    return m_definitions.find(name) != m_definitions.end();
}

// std::map does not move its nodes on insertion, so a pointer handed out here survives later
// addEffect calls.
EffectDef const* EffectLibrary::effectDef(std::string const& name) const {
    auto const found = m_definitions.find(name);
    return found == m_definitions.end() ? nullptr : &found->second;
}

// The result points into def, not into the library, so it must not be used after the def passed in
// is gone.
EffectDef::ParamDef const* EffectLibrary::paramDef(EffectDef const& def, std::string const& paramName) const {
    for (auto const& param : def) {
        if (param.name() == paramName)
            return &param;
    }
    return nullptr;
}

double EffectLibrary::effectParamMin(std::string const& effectName, std::string const& paramName) const {
    EffectDef const* def = effectDef(effectName);
    if (def == nullptr)
        return 0.0;
    EffectDef::ParamDef const* param = paramDef(*def, paramName);
    // A result of 0.0 can be a real limit or stand for an unknown name; where the difference
    // matters, ask effectDef and paramDef first.
    return param == nullptr ? 0.0 : std::any_cast<double>(param->minValue());
}

double EffectLibrary::effectParamMax(std::string const& effectName, std::string const& paramName) const {
    EffectDef const* def = effectDef(effectName);
    if (def == nullptr)
        return 0.0;
    EffectDef::ParamDef const* param = paramDef(*def, paramName);
    return param == nullptr ? 0.0 : std::any_cast<double>(param->maxValue());
}

bool EffectLibrary::addEffect(EffectDef const& def, std::string const& category) {
    // Both refusals come before the first write, so a rejected effect leaves the map and the lists
    // unchanged.
    if (hasEffect(def.name())) {
        VtLog::warn("Attempting to add an effect that already exists: ", def.name());
        return false;
    }

    NameList* list = nullptr;
    if (category == s_categoryVisualTransitions)
        list = &m_visualTransitions;
    else if (category == s_categorySourceOverlays)
        list = &m_sourceOverlays;
    else if (category == s_categoryVisualEffects)
        list = &m_visualEffects;
    else if (category == s_categoryVisualGenerators)
        list = &m_visualGenerators;
    else if (category == s_categoryScreenRecordingEffects)
        list = &m_screenRecordingEffects;
    else if (category == s_categoryAudioEffects)
        list = &m_audioEffects;
    else if (category == s_categoryCursorEffects)
        list = &m_cursorEffects;
    else if (category == s_categoryClickEffects)
        list = &m_clickEffects;

    if (list == nullptr) {
        VtLog::warn("Attempting to add an effect to an unknown category: ", category);
        return false;
    }

    // The name joins a single list, whereas the built-in click effects are in two: one added here
    // under the click category gets no entry in m_cursorEffects.
    m_definitions[def.name()] = def;
    list->push_back(def.name());
    return true;
}

std::string EffectLibrary::description() const {
    std::ostringstream out;
    out << "EffectsLibrary\n";
    // Map order sorts the output by name, whatever the order of loading.
    for (auto const& [name, def] : m_definitions) {
        out << "\tEffect: " << name << "\n";
        for (auto const& param : def) {
            out << "\t\tParameter: " << param.name() << ":" << param.type();
            // The type text decides which any_cast is made, so a parameter marked "double" that
            // holds another kind throws std::bad_any_cast. Types without a branch here print name
            // and type alone. A double with minimum 0, maximum 1 and default 1 ends in
            // ":double:0:1:1".
            if (param.type() == "double") {
                out << ":" << std::any_cast<double>(param.minValue()) << ":"
                    << std::any_cast<double>(param.maxValue()) << ":"
                    << std::any_cast<double>(param.defaultValue());
            } else if (param.type() == "point") {
                out << ":" << std::any_cast<Point>(param.defaultValue());
            }
            out << "\n";
        }
    }
    return out.str();
}

std::string const& EffectLibrary::categoryVisualTransitions() {
    return s_categoryVisualTransitions;
}

std::string const& EffectLibrary::categorySourceOverlays() {
    return s_categorySourceOverlays;
}

std::string const& EffectLibrary::categoryVisualEffects() {
    return s_categoryVisualEffects;
}

std::string const& EffectLibrary::categoryVisualGenerators() {
    return s_categoryVisualGenerators;
}

std::string const& EffectLibrary::categoryScreenRecordingEffects() {
    return s_categoryScreenRecordingEffects;
}

std::string const& EffectLibrary::categoryAudioEffects() {
    return s_categoryAudioEffects;
}

std::string const& EffectLibrary::categoryCursorEffects() {
    return s_categoryCursorEffects;
}

std::string const& EffectLibrary::categoryClickEffects() {
    return s_categoryClickEffects;
}

} // namespace VtMediaLib
