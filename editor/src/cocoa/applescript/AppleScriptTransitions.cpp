/*
 * Resolves a transition's description by its internal name through one replaceable process-wide
 * function; until setLookup installs one, or after it installs an empty one, descriptionNamed
 * returns an empty optional.
 */
#include "editor/cocoa/applescript/AppleScriptTransitions.h"

namespace VtEditor {

namespace {
AppleScriptTransitions::Lookup& installedLookup() {
    static AppleScriptTransitions::Lookup lookup;
    return lookup;
}
} // namespace

std::optional<ZuMediaLib::TransitionDescription>
AppleScriptTransitions::descriptionNamed(std::string const& internalName) {
    AppleScriptTransitions::Lookup const& lookup = installedLookup();
    return lookup ? lookup(internalName) : std::nullopt;
}

void AppleScriptTransitions::setLookup(Lookup lookup) {
    installedLookup() = std::move(lookup);
}

} // namespace VtEditor
