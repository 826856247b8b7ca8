// The edge transitions scripts name by internal name ("fade", "fadeAudio", ...): the application's
// transition descriptors (the plug-in loader's), looked up through what the application delegate
// installs. Main thread only.
#pragma once

#include "actionlib/TransitionDescription.h"

#include <functional>
#include <optional>
#include <string>

namespace VtEditor {

class AssetProviderProtocol;

class AppleScriptTransitions {
public:
    using Lookup =
        std::function<std::optional<ZuMediaLib::TransitionDescription>(std::string const& internalName)>;

    // The first descriptor of that internal name, or none.
    static std::optional<ZuMediaLib::TransitionDescription> descriptionNamed(std::string const& internalName);
    // Installs where descriptors are found; an empty lookup finds none.
    static void setLookup(Lookup lookup);
    // Walks the provider's transition descriptors in order; the provider must outlive the lookup.
    static Lookup fromDescriptors(AssetProviderProtocol const& provider);
};

} // namespace VtEditor
