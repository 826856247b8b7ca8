// Where the asset bin, the menus and scripting read the built-in descriptor lists: animations and the
// automatic zoom-and-pan assets, transitions, audio effects (with the audio actions), video effects
// and cursor effects, each in the order it is shown. Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"

#include <vector>

namespace VtEditor {

class AssetProviderProtocol {
public:
    virtual ~AssetProviderProtocol() = default;

    // The lists themselves, not copies.
    virtual std::vector<AssetPtr> const& actionDescriptors() const = 0;
    virtual std::vector<AssetPtr> const& transitionDescriptors() const = 0;
    virtual std::vector<AssetPtr> const& audioEffectDescriptors() const = 0;
    virtual std::vector<AssetPtr> const& videoEffectDescriptors() const = 0;
    virtual std::vector<AssetPtr> const& cursorEffectDescriptors() const = 0;
};

} // namespace VtEditor
