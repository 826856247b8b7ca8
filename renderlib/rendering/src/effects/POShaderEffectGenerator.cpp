/*
 * Turns an effect name into a new shader effect object by trying three sources in order: the names
 * that are deliberately left out, a table of factories for ordinary effects, and a list of left
 * and right click pairs. Both lookups use function-local statics that are built on first use and
 * only read afterwards. A name that none of them knows gives an empty pointer and a warning.
 */
#include "rendering/effects/POShaderEffectGenerator.h"

#include "medialib/effects/EffectDef.h"
#include "rendering/effects/POEffectFrame.h"
#include "rendering/effects/POShaderClickEffectRings.h"
#include "rendering/effects/POShaderClickEffectRipple.h"
#include "rendering/effects/POShaderClickEffectScope.h"
#include "rendering/effects/POShaderClickEffectTarget.h"
#include "rendering/effects/POShaderClickEffectWarp.h"
#include "rendering/effects/POShaderEffectBloom.h"
#include "rendering/effects/POShaderEffectChromaKey.h"
#include "rendering/effects/POShaderEffectColorAdjustment.h"
#include "rendering/effects/POShaderEffectColorize.h"
#include "rendering/effects/POShaderEffectCursorHighlight.h"
#include "rendering/effects/POShaderEffectCursorMagnify.h"
#include "rendering/effects/POShaderEffectCursorSpotlight.h"
#include "rendering/effects/POShaderEffectSepia.h"
#include "rendering/effects/POShaderEffectWindowSpotlight.h"
#include "vtlog/Log.h"

#include <functional>
#include <map>

namespace VtRenderLib {

// Empty, so m_impl carries no data. The constructor and destructor are defined in this file
// because std::unique_ptr needs the complete type to delete it.
struct POShaderEffectGenerator::Impl {};

namespace {

using Factory = std::function<std::shared_ptr<POShaderEffect>(std::shared_ptr<Shaders> const&,
                                                              std::shared_ptr<VisualTrackCachedData> const&)>;

// Adapts an effect whose constructor takes only the shaders to the common Factory signature; the
// track data is accepted and ignored.
template <class Effect> Factory plain() {
    return [](std::shared_ptr<Shaders> const& shaders, std::shared_ptr<VisualTrackCachedData> const&) {
        return std::make_shared<Effect>(shaders);
    };
}

// The effects drawn inside the clip's quad.
std::map<std::string, Factory> const& effectTable() {
    using VtMediaLib::EffectDef;
    // A new effect with a shaders-only constructor needs just one line here. The map needs
    // distinct keys: of two entries with the same name only one would be kept.
    static std::map<std::string, Factory> const table = {
        {EffectDef::colorAdjustmentEffectName, plain<POShaderEffectColorAdjustment>()},
        {EffectDef::colorizeEffectName, plain<POShaderEffectColorize>()},
        {EffectDef::chromaKeyEffectName, plain<POShaderEffectChromaKey>()},
        {EffectDef::frameEffectName,
         [](std::shared_ptr<Shaders> const& shaders,
            std::shared_ptr<VisualTrackCachedData> const& trackData) {
             // The frame effect also needs the clip's cached track data, so it cannot go through
             // plain().
             return std::make_shared<POEffectFrame>(shaders, trackData);
         }},
        {EffectDef::glowEffectName, plain<POShaderEffectBloom>()},
        {EffectDef::sepiaEffectName, plain<POShaderEffectSepia>()},
        {EffectDef::windowSpotlightEffectName, plain<POShaderEffectWindowSpotlight>()},
        {EffectDef::cursorHilightEffectName, plain<POShaderEffectCursorHighlight>()},
        {EffectDef::cursorSpotlightEffectName, plain<POShaderEffectCursorSpotlight>()},
        {EffectDef::cursorMagnifyEffectName, plain<POShaderEffectCursorMagnify>()},
    };
    return table;
}

// One class serves both buttons, and the flag set here tells the two effects apart. It is set
// before the object is returned, so callers never see a click effect without its button chosen.
template <class Click>
std::shared_ptr<POShaderEffect> click(std::shared_ptr<Shaders> const& shaders, bool secondary) {
    auto effect = std::make_shared<Click>(shaders);
    effect->setTriggerOnSecondaryClick(secondary);
    return effect;
}

} // namespace

POShaderEffectGenerator::POShaderEffectGenerator() : m_impl(std::make_unique<Impl>()) {}

POShaderEffectGenerator::~POShaderEffectGenerator() = default;

std::shared_ptr<POShaderEffect>
POShaderEffectGenerator::createEffect(std::string const& effectName, std::shared_ptr<Shaders> const& shaders,
                                      std::shared_ptr<VisualTrackCachedData> const& trackData) {
    using VtMediaLib::EffectDef;
    // Tested before the lookups because neither of them knows these two names; without this they
    // would end in the warning below although nothing is wrong.
    if (effectName == EffectDef::dropShadowEffectName || effectName == EffectDef::reflectionEffectName)
        return {};
    // Each call runs the factory again, so two requests for the same name give two separate
    // objects that share only the shaders and, for the frame effect, the track data.
    auto const found = effectTable().find(effectName);
    if (found != effectTable().end())
        return found->second(shaders, trackData);
    // This is a virtual call, so a subclass that overrides createClickEffect also changes what
    // createEffect makes for names outside the table. The warning depends on its result: an empty
    // pointer from there means that nobody knows the name.
    std::shared_ptr<POShaderEffect> effect = createClickEffect(effectName, shaders);
    if (!effect)
        VtLog::warn("effectName \"", effectName, "\" not implemented in POShaderEffectGenerator");
    return effect;
}

std::shared_ptr<POShaderEffect>
POShaderEffectGenerator::createClickEffect(std::string const& effectName,
                                           std::shared_ptr<Shaders> const& shaders) {
    using VtMediaLib::EffectDef;
    using Maker = std::shared_ptr<POShaderEffect> (*)(std::shared_ptr<Shaders> const&, bool);
    // Pairs the two names of one click animation with the function that makes it. The names are
    // held by reference, so the strings must live as long as the static array.
    struct Entry {
        std::string const& left;
        std::string const& right;
        Maker make;
    };
    static Entry const entries[] = {
        {EffectDef::leftClickRingsEffectName, EffectDef::rightClickRingsEffectName,
         &click<POShaderClickEffectRings>},
        {EffectDef::leftClickRippleEffectName, EffectDef::rightClickRippleEffectName,
         &click<POShaderClickEffectRipple>},
        {EffectDef::leftClickWarpEffectName, EffectDef::rightClickWarpEffectName,
         &click<POShaderClickEffectWarp>},
        {EffectDef::leftClickScopeEffectName, EffectDef::rightClickScopeEffectName,
         &click<POShaderClickEffectScope>},
        {EffectDef::leftClickTargetEffectName, EffectDef::rightClickTargetEffectName,
         &click<POShaderClickEffectTarget>},
    };
    // Left names give false and right names true. For example, leftClickWarpEffectName matches the
    // third entry and makes a warp effect with the secondary trigger off; rightClickWarpEffectName
    // passes this loop without a match and gets the same class from the next loop with the trigger
    // on.
    for (Entry const& entry : entries)
        if (effectName == entry.left)
            return entry.make(shaders, false);
    for (Entry const& entry : entries)
        if (effectName == entry.right)
            return entry.make(shaders, true);
    return {};
}

} // namespace VtRenderLib
