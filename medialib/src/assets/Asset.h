// The base of assets: project content kept outside a project's timeline that can be placed into a
// project. Always held by shared pointer; no lock of its own: it uses its project's lock through the
// weak lock reference its kind keeps.
#pragma once

#include "medialib/attributes/SubProject.h"

#include <memory>

namespace VtMediaLib {

class AssetDispatcher;
class ConstAssetDispatcher;

class Asset : public SubProject, public std::enable_shared_from_this<Asset> {
public:
    ~Asset() override;

    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    virtual void receiveDispatcher(ConstAssetDispatcher* dispatcher) const = 0;
    virtual void receiveDispatcher(AssetDispatcher* dispatcher) = 0;
    virtual std::shared_ptr<Attribute<std::string> const> displayName() const = 0;

protected:
    Asset() = default;

private:
    mutable std::unique_ptr<MetaDataMap> m_metaData;
};

} // namespace VtMediaLib
