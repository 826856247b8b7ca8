/*
 * Keeps an asset's metadata map, null until generateMetaDataMap puts an empty one in place,
 * discarding any earlier.
 */
#include "medialib/assets/Asset.h"

#include "medialib/attributes/AttributeInterface.h"

namespace VtMediaLib {

Asset::~Asset() = default;

void Asset::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}

SubProject::MetaDataMap* Asset::metaDataPtr() const {
    return m_metaData.get();
}

} // namespace VtMediaLib
