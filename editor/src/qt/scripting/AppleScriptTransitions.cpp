/*
 * Finds a transition's description by its internal name through one replaceable lookup function
 * that the whole program shares.
 */
#include "editor/qt/scripting/AppleScriptTransitions.h"

#include "editor/qt/assetBin/TransitionDescriptor.h"
#include "editor/qt/plugins/AssetProviderProtocol.h"

namespace VtEditor {

namespace {
// The static is made at the first call and starts empty, so it is usable however early it is asked
// for.
AppleScriptTransitions::Lookup& installedTransitionLookup() {
    static AppleScriptTransitions::Lookup lookup;
    return lookup;
}
} // namespace

std::optional<ZuMediaLib::TransitionDescription>
AppleScriptTransitions::descriptionNamed(std::string const& internalName) {
    AppleScriptTransitions::Lookup const& lookup = installedTransitionLookup();
    // Calling an empty std::function would throw, so the test turns "nothing installed" into "not
    // found".
    return lookup ? lookup(internalName) : std::nullopt;
}

void AppleScriptTransitions::setLookup(Lookup lookup) {
    installedTransitionLookup() = std::move(lookup);
}

AppleScriptTransitions::Lookup
AppleScriptTransitions::fromDescriptors(AssetProviderProtocol const& provider) {
    return [&provider](std::string const& internalName) -> std::optional<ZuMediaLib::TransitionDescription> {
        QString const wanted = QString::fromStdString(internalName);
        for (auto const& asset : provider.transitionDescriptors()) {
            auto const descriptor = std::dynamic_pointer_cast<TransitionDescriptor const>(asset);
            // A descriptor of the right name but without a description is passed over, so a later
            // one of that name can still answer.
            if (descriptor && descriptor->internalName() == wanted && descriptor->transitionDescription())
                return *descriptor->transitionDescription();
        }
        return std::nullopt;
    };
}

} // namespace VtEditor
