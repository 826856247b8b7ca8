/*
 * Turns effect identifiers into the localized names shown to the user, in a full and a short form.
 * Each form has a static array of rows, which is localized once, on the first lookup, into a map
 * that stays for the rest of the process. A short-name lookup that finds nothing falls back to the
 * full name, and a full-name lookup that finds nothing gives back the identifier itself. Both
 * tables therefore need only the entries that differ from their fallback.
 */
#include "editor/core/timeline/EffectNameLocalizer.h"

#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/util/Localizer.h"
#include "medialib/effects/EffectDef.h"

#include <map>

namespace VtEditor {

namespace {

using VtMediaLib::EffectDef;
using Table = std::map<std::string, std::string>;

// One entry before localization. The identifier is held by reference, so the string it names must
// outlive the row; the key and the comment are both handed to the localizer.
struct Row {
    std::string const& identifier;
    char const* key;
    char const* comment;
};

// The array is taken by reference so that its length N is deduced and rows can be added without
// keeping a count. The map copies each identifier and owns the localized text, so it doesn't
// depend on the rows afterwards. emplace keeps the first entry for a key: a second row with the
// same identifier would be ignored without an error.
template <std::size_t N> Table fill(Row const (&rows)[N]) {
    Table table;
    for (Row const& row : rows)
        table.emplace(row.identifier, Localizer::localizeString(row.key, row.comment));
    return table;
}

// Returns a reference to the same map on every call, which the lookups rely on when they compare
// an iterator from one call with end() from another.
Table const& names() {
    static Row const rows[] = {
        {EffectDef::dropShadowEffectName, "Drop Shadow", "Drop Shadow Effect"},
        {EffectDef::reflectionEffectName, "Reflection", "Reflection Effect"},
        {EffectDef::windowSpotlightEffectName, "Window Spotlight", "WindowSpotlight Effect"},
        {EffectDef::colorAdjustmentEffectName, "Color Adjustment", "ColorAdjustment Effect"},
        {EffectDef::colorizeEffectName, "Colorize", "Colorize Effect"},
        {EffectDef::glowEffectName, "Glow", "Glow Effect"},
        {EffectDef::sepiaEffectName, "Sepia", "Sepia Effect"},
        {EffectDef::comicEffectName, "Comic", "Comic Effect"},
        {EffectDef::spotlightEffectName, "Spotlight", "Spotlight Effect"},
        {EffectDef::autoframeEffectName, "Autoframe", "Autoframe Effect"},
        {EffectDef::autoframeAtTimeEffectName, "Autoframe At Time", "Autoframe At Time Effect"},
        {EffectDef::declipperEffectName, "Clipping Reduction", "Clipping Reduction Effect"},
        {EffectDef::peakLimiterEffectName, "Peak Limiter", "Peak Limiter Effect"},
        {EffectDef::matrixReverbEffectName, "Matrix Reverb", "Matrix Reverb Effect"},
        {EffectDef::declickerEffectName, "Clicking Reduction", "Clicking Reduction Effect"},
        {EffectDef::noiseReductionEffectName, "Noise Reduction", "Noise Reduction Effect"},
        {EffectDef::dynamicsProcessorEffectName, "Dynamics Processor", "DynamicsProcessor Effect"},
        {EffectDef::cursorHilightEffectName, "Cursor Highlight", "Cursor Highlight Effect"},
        {EffectDef::cursorSpotlightEffectName, "Cursor Spotlight", "Cursor Spotlight Effect"},
        {EffectDef::cursorMagnifyEffectName, "Cursor Magnify", "Cursor Magnify Effect"},
        {EffectDef::leftClickRingsEffectName, "Left Click Rings", "Left Click Rings Effect"},
        {EffectDef::leftClickRippleEffectName, "Left Click Ripple", "Left Click Ripple Effect"},
        {EffectDef::leftClickWarpEffectName, "Left Click Warp", "Left Click Warp Effect"},
        {EffectDef::leftClickScopeEffectName, "Left Click Scope", "Left Click Scope Effect"},
        {EffectDef::leftClickTargetEffectName, "Left Click Target", "Left Click Target Effect"},
        {EffectDef::rightClickRingsEffectName, "Right Click Rings", "Right Click Rings Effect"},
        {EffectDef::rightClickRippleEffectName, "Right Click Ripple", "Right Click Ripple Effect"},
        {EffectDef::rightClickWarpEffectName, "Right Click Warp", "Right Click Warp Effect"},
        {EffectDef::rightClickScopeEffectName, "Right Click Scope", "Right Click Scope Effect"},
        {EffectDef::rightClickTargetEffectName, "Right Click Target", "Right Click Target Effect"},
        {EffectDef::frameEffectName, "Device Frame", "Frame Effect"},
        {EffectDef::chromaKeyEffectName, "Remove a Color", "Remove a Color Effect"},
        {ClipSpeedUtil::clipSpeedEffectName, "Clip Speed", "Clip Speed"},
    };
    // Localization happens here, on the first call only. The language in effect at that moment
    // stays in the table, and a later change of language would not reach it. The rows must be
    // declared above this line because fill reads them.
    static Table const table = fill(rows);
    return table;
}

// The left and right variants of a click effect share a short name.
Table const& shortNames() {
    // Only names with a shorter form need a row. Short names are not unique: window spotlight and
    // cursor spotlight both become "Spotlight", so a short name can't be mapped back to its
    // identifier.
    static Row const rows[] = {
        {EffectDef::windowSpotlightEffectName, "Spotlight", "WindowSpotlight Effect - Short name"},
        {EffectDef::colorAdjustmentEffectName, "Color Adjust", "ColorAdjustment Effect - Short name"},
        {EffectDef::cursorHilightEffectName, "Highlight", "Cursor Highlight Effect - Short name"},
        {EffectDef::cursorSpotlightEffectName, "Spotlight", "Cursor Spotlight Effect - Short name"},
        {EffectDef::cursorMagnifyEffectName, "Magnify", "Cursor Magnify Effect - Short name"},
        {EffectDef::leftClickRingsEffectName, "Click Rings", "Left Click Rings Effect - Short name"},
        {EffectDef::leftClickRippleEffectName, "Click Ripple", "Left Click Ripple Effect - Short name"},
        {EffectDef::leftClickWarpEffectName, "Click Warp", "Left Click Warp Effect - Short name"},
        {EffectDef::leftClickScopeEffectName, "Click Scope", "Left Click Scope Effect - Short name"},
        {EffectDef::leftClickTargetEffectName, "Click Target", "Left Click Target Effect - Short name"},
        {EffectDef::rightClickRingsEffectName, "Click Rings", "Right Click Rings Effect - Short name"},
        {EffectDef::rightClickRippleEffectName, "Click Ripple", "Right Click Ripple Effect - Short name"},
        {EffectDef::rightClickWarpEffectName, "Click Warp", "Right Click Warp Effect - Short name"},
        {EffectDef::rightClickScopeEffectName, "Click Scope", "Right Click Scope Effect - Short name"},
        {EffectDef::rightClickTargetEffectName, "Click Target", "Right Click Target Effect - Short name"},
        {ClipSpeedUtil::clipSpeedEffectName, "Clip Speed", "Clip Speed"},
    };
    // Localized once, like the full names, but on the first short-name lookup, which may come at a
    // different time.
    static Table const table = fill(rows);
    return table;
}

} // namespace

// An unknown or empty identifier is not an error: with no row to match, it comes back unchanged
// and unlocalized.
std::string EffectNameLocalizer::localizedEffectName(std::string const& identifier) {
    auto const found = names().find(identifier);
    return found != names().end() ? found->second : identifier;
}

// Tries the short table, then the full one, then the identifier. Cursor magnify has a short row
// and gives "Magnify" before translation; sepia has none and gives its full name "Sepia"; an
// identifier in neither table comes back as it is.
std::string EffectNameLocalizer::localizedEffectShortName(std::string const& identifier) {
    auto const found = shortNames().find(identifier);
    return found != shortNames().end() ? found->second : localizedEffectName(identifier);
}

} // namespace VtEditor
