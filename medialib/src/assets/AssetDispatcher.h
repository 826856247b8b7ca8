// Visitors of assets, one operation per asset kind. Run on the caller's thread.
#pragma once

#include <memory>

namespace VtMediaLib {

class ProjectAsset;

class ConstAssetDispatcher {
public:
    virtual ~ConstAssetDispatcher() = default;
    virtual void dispatchAsset(std::shared_ptr<ProjectAsset const> asset) = 0;
};

class AssetDispatcher {
public:
    virtual ~AssetDispatcher() = default;
    virtual void dispatchAsset(std::shared_ptr<ProjectAsset> asset) = 0;
};

} // namespace VtMediaLib
